/*
 * Picks one of five fixed prompt lists by the hour of a replaceable clock, and wakes at the next
 * band's start to announce the change. Binding arms a single-shot timer; its timeout emits
 * promptsChanged() and arms it again. No current band is stored, since prompts() asks the clock on
 * every read. The band limits stand twice, in bandStarts for the timer and in promptsFor() for the
 * choice, and must be changed together.
 */
#include "fulllayout/QuickPromptsModel.h"

#include "controller/NaliaController.h"
#include "platform/PlatformWords.h"

#include <algorithm>
#include <array>

namespace {

using Prompt = QuickPromptsModel::Prompt;

// The first hour of each band, in the order of the day.
constexpr std::array bandStarts{5, 10, 14, 18, 22};

// Built on the first call and kept until the process ends, so the wording PlatformWords::said()
// gives at that moment stays. The other four bands work the same way.
const QList<Prompt> &morning() {
    static const QList<Prompt> prompts{
        {"sun.horizon.fill", "Good morning! What's on my calendar today?"},
        {"music.note", "Play some upbeat morning music"},
        {"note.text.badge.plus", "Take a note: Morning priorities"},
        {"cloud.sun.fill", "What's the weather today?"},
        {"cpu.fill", PlatformWords::said("How is my Mac running right now?")},
        {"timer", "Start a 25m focus session"}};
    return prompts;
}

const QList<Prompt> &workingHours() {
    static const QList<Prompt> prompts{{"music.note", "Play lo-fi work music"},
                                       {"timer", "Start a Pomodoro focus session"},
                                       {"doc.on.clipboard", "Summarize my clipboard"},
                                       {"cloud.sun.fill", "What's the weather today?"},
                                       {"cpu.fill", PlatformWords::said("How's my Mac doing?")},
                                       {"note.text.badge.plus", "Take a quick note"}};
    return prompts;
}

const QList<Prompt> &afternoon() {
    static const QList<Prompt> prompts{
        {"music.note", "Play chill afternoon music"},
        {"timer", "Set a 5 minute break timer"},
        {"cpu.fill", PlatformWords::said("Check my Mac performance")},
        {"moon.stars.fill", "Toggle Dark Mode"},
        {"safari.fill", PlatformWords::said("Open Safari")},
        {"doc.on.clipboard", "Summarize clipboard"}};
    return prompts;
}

const QList<Prompt> &evening() {
    static const QList<Prompt> prompts{{"music.note", "Play relaxing evening music"},
                                       {"moon.stars.fill", "Enable Dark Mode"},
                                       {"note.text.badge.plus", "Note: Evening reflection"},
                                       {"cloud.sun.fill", "What's the weather tonight?"},
                                       {"face.smiling", "Tell me something interesting"},
                                       {"timer", "Set a wind-down timer"}};
    return prompts;
}

const QList<Prompt> &lateNight() {
    static const QList<Prompt> prompts{{"moon.zzz.fill", "Play late-night ambient music"},
                                       {"moon.stars.fill", "Enable Dark Mode if not already on"},
                                       {"face.smiling", "Tell me something deep to think about"},
                                       {"note.text.badge.plus", "Take a late-night note"},
                                       {"timer", "Set a sleep reminder for 30 minutes"},
                                       {"sparkles", "Surprise me with a random fact"}};
    return prompts;
}

} // namespace

// The clock is set here, before the other constructor hands over its controller, because
// scheduleNextBand() calls it and an empty std::function would throw.
QuickPromptsModel::QuickPromptsModel(QObject *parent)
    : ControllerViewModel(parent)
    , m_clock(&QDateTime::currentDateTime) {
}

QuickPromptsModel::QuickPromptsModel(NaliaController &controller, QObject *parent)
    : QuickPromptsModel(parent) {
    setController(&controller);
}

// The controller itself is not needed, as the prompts depend on the clock alone.
void QuickPromptsModel::bind(NaliaController &) {
    m_nextBand.setSingleShot(true);
    // The timer fires once per start, so the handler must arm it again or the set would stop
    // following the day.
    connect(&m_nextBand, &QTimer::timeout, this, [this] {
        Q_EMIT promptsChanged();
        scheduleNextBand();
    });
    scheduleNextBand();
}

// Both ends of each range belong to it: 9 is still morning, 10 is already working hours. Late
// night takes what is left, so it runs across midnight from 22 to 4.
QList<Prompt> QuickPromptsModel::promptsFor(int hour) {
    if (hour >= 5 && hour <= 9)
        return morning();
    if (hour >= 10 && hour <= 13)
        return workingHours();
    if (hour >= 14 && hour <= 17)
        return afternoon();
    if (hour >= 18 && hour <= 21)
        return evening();
    return lateNight();
}

// Starting the timer again replaces the wake-up worked out from the old clock, so one at most is
// pending.
void QuickPromptsModel::setClock(Clock clock) {
    m_clock = std::move(clock);
    Q_EMIT promptsChanged();
    scheduleNextBand();
}

QVariantList QuickPromptsModel::prompts() const {
    QVariantList rows;
    for (const Prompt &prompt : promptsFor(m_clock().time().hour()))
        rows.append(QVariantMap{{QStringLiteral("symbol"), prompt.symbol},
                                {QStringLiteral("text"), prompt.text}});
    return rows;
}

void QuickPromptsModel::send(const QString &text) {
    controller()->send(text);
}

// One wake-up at the start of the next band, not a tick: the set changes five times a day.
void QuickPromptsModel::scheduleNextBand() {
    // Read once, so that the hour and the wait below come from the same instant.
    const QDateTime now = m_clock();
    const int hour = now.time().hour();
    // Strictly later than the current hour: at 10:15 this finds 14, not the 10 whose band has
    // already begun.
    const auto next = std::find_if(bandStarts.begin(), bandStarts.end(),
                                   [hour](int start) { return start > hour; });
    QDateTime boundary(now.date(), QTime(next == bandStarts.end() ? bandStarts.front() : *next, 0));
    // From 22:00 on no start is left today, so at 23:30 the boundary is 05:00 tomorrow, 5.5 hours
    // ahead. At 02:00 the 5 is still found on the same date.
    if (next == bandStarts.end())
        boundary = boundary.addDays(1);
    // A boundary already passed gives 0 and fires at once; the upper limit of one day, 86,400,000
    // ms, fits an int.
    m_nextBand.start(int(std::clamp<qint64>(now.msecsTo(boundary), 0, 24 * 3600 * 1000)));
}
