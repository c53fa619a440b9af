// Focus sessions and the small commands of menus, keys, the stage and the panels.
#include "controller/NaliaController.h"

#include "automation/MacTaskCenter.h"
#include "automation/MusicCenter.h"
#include "characters/WakeWord.h"
#include "core/UserDefaults.h"
#include "voice/SpeechManager.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QVariantAnimation>
#include <QWindow>
#include <algorithm>

namespace {

constexpr int ambientStudioLoop = 3;

// The mini form: 360 × 520, 20 points in from the right edge and 24 above the bottom of the
// screen's free area.
constexpr QSize miniSize(360, 520);
// Measured from the right edge of the area to the left edge of the window: 360 points of width
// plus the gap of 20. In an area of 1440 × 900 at the origin the window lands at x = 1060 and y =
// 900 − 24 − 520 = 356.
constexpr int miniRightOffset = 380;
constexpr int miniBottomOffset = 24;
const QRect screenlessArea(0, 0, 1440, 900);
constexpr int windowMoveMilliseconds = 280;

struct TapLine {
    QString text;
    NaliaEmotion mood;
};

// Built anew on each call, so the line that quotes the wake word uses the name WakeWord gives at
// that moment. Each mood serves both the face and the voice in tapReaction.
QList<TapLine> tapLines() {
    return {
        {QStringLiteral("Careful darling, these gold frames are vintage, and yes, I see you "
                        "admiring them!"),
         NaliaEmotion::flirty},
        {QStringLiteral("That's the spirit! Keep that energy high. Want me to put on some music or "
                        "take a quick note?"),
         NaliaEmotion::excited},
        {QStringLiteral("Boop! You've got my full attention now. Say 'Hey ") + WakeWord::name() +
             QStringLiteral("' anytime!"),
         NaliaEmotion::happy},
        {QStringLiteral("Oh, poking me now are we? Bold move! I like it. What do you need?"),
         NaliaEmotion::sassy},
        {QStringLiteral("You know, most people just talk to me. But tapping works too, I guess! "
                        "What's up?"),
         NaliaEmotion::curious},
        {QStringLiteral("✨ Tap tap! I'm right here. Ready for music, notes, or a heart-to-heart?"),
         NaliaEmotion::happy},
        {QStringLiteral("Heyyy! You're giving me butterflies. Was that a hello or do you need "
                        "something?"),
         NaliaEmotion::flirty},
        {QStringLiteral("Did you just tap me? I felt that energy! Let's do something great "
                        "together."),
         NaliaEmotion::excited},
    };
}

// The whole type has to be compared, because Qt's dialogs, popups and tool windows contain the
// Qt::Window bit as well and would pass a plain test for it.
bool isMainKind(const QWindow *window) {
    return (window->flags() & Qt::WindowType_Mask) == Qt::Window;
}

} // namespace

// ---- Focus sessions ----

void NaliaController::startFocusSession(int minutes, const QString &label, bool withMusic) {
    // Zero or a negative number becomes one minute. The same corrected value then goes to the end
    // date, the timer, the log and the closing line, so they all agree.
    const int effective = std::max(minutes, 1);
    m_focusTimer.stop();
    // Each start connects a new handler with its own minutes and label. Without this disconnect, a
    // second session would also run the handler of the first when it ends, counting twice and
    // praising the wrong session.
    m_focusTimer.disconnect(this);
    setFocusLabel(label);
    // A minute lasts m_minuteLength here and for the timer below, so the shown end and the real
    // one move together. With a length of 60,000 ms, 25 minutes make 1,500,000 ms.
    setFocusEndDate(now().addMSecs(effective * m_minuteLength.count()));

    const QString count = QString::number(effective);
    QString detail = QStringLiteral("Timer active");
    if (withMusic) {
        detail = QStringLiteral("With Studio Focus Music");
        // Music that is already playing is left alone and not replaced by the studio track.
        if (!m_music->isPlaying())
            m_music->playStudioTrack(ambientStudioLoop);
    }
    m_macTasks->logTask(QStringLiteral("timer"),
                        QStringLiteral("Started ") + count + QStringLiteral("m ") + label, detail);
    flash(QStringLiteral("🎯 ") + count + QStringLiteral("m ") + label +
          QStringLiteral(" started!"));

    connect(&m_focusTimer, &QTimer::timeout, this,
            [this, effective, label] { finishFocusSession(effective, label); });
    m_focusTimer.start(effective * m_minuteLength);
}

void NaliaController::finishFocusSession(int minutes, const QString &label) {
    setFocusEndDate(std::nullopt);
    // Raised before it is saved and logged, so the finished session counts itself: after four
    // earlier ones the log says "Session #5".
    ++m_completedFocusSessions;
    UserDefaults::setCompletedFocusSessions(m_completedFocusSessions);
    Q_EMIT completedFocusSessionsChanged();
    Q_EMIT changed();
    m_macTasks->logTask(QStringLiteral("checkmark.seal.fill"), QStringLiteral("Completed ") + label,
                        QStringLiteral("Session #") + QString::number(m_completedFocusSessions));
    appendNalia(QStringLiteral("Boom! You just crushed your ") + QString::number(minutes) +
                    QStringLiteral("-minute focus session! Take a quick stretch or grab some "
                                   "water."),
                NaliaEmotion::excited, true);
}

// A session ended by hand is neither counted nor logged, and the music is left as it is. The
// handler stays connected to the stopped timer until the next start removes it.
void NaliaController::stopFocusSession() {
    m_focusTimer.stop();
    setFocusEndDate(std::nullopt);
    flash(QStringLiteral("⏹ Focus session ended"));
}

// ---- Voice ----

std::function<void(const QString &)> NaliaController::utteranceHandler() {
    // The listener holds on to this function, which could be called after the controller is gone;
    // the guarded pointer then turns the call into nothing. What is heard takes the same full road
    // as a typed message.
    return [self = QPointer(this)](const QString &utterance) {
        if (self)
            self->send(utterance);
    };
}

void NaliaController::toggleWakeWord() {
    m_speech->listener()->setAwaitingReply(false);
    setStreamingText(std::nullopt);
    const QString phrase = QStringLiteral("Hey ") + WakeWord::name();
    if (!m_speech->listener()->wakeWordMode()) {
        // The voice is silenced before listening begins, so a reply is not still being spoken when
        // the listener starts.
        m_speech->stopSpeaking();
        m_speech->listener()->startWakeWordMode(utteranceHandler());
        flash(QStringLiteral("Listening for '") + phrase + QStringLiteral("'…"));
    } else {
        m_speech->listener()->stopWakeWordMode();
        flash(QLatin1Char('\'') + phrase + QStringLiteral("' wake word off"));
    }
}

void NaliaController::toggleLive() {
    m_speech->listener()->setAwaitingReply(false);
    setStreamingText(std::nullopt);
    if (!m_speech->listener()->handsFree()) {
        m_speech->stopSpeaking();
        m_speech->listener()->startHandsFree(utteranceHandler());
        flash(QStringLiteral("Live mode — just talk"));
    } else {
        m_speech->listener()->stopHandsFree();
        flash(QStringLiteral("Live mode off"));
    }
}

void NaliaController::pushToTalk() {
    m_speech->listener()->setAwaitingReply(false);
    setStreamingText(std::nullopt);
    // During live mode this command ends the whole mode, with its toast, and does not switch a
    // single round of listening on or off.
    if (m_speech->listener()->handsFree())
        toggleLive();
    else
        m_speech->listener()->toggleListening(utteranceHandler());
}

void NaliaController::replay() {
    const QString text = lastNaliaText();
    if (!text.isEmpty())
        m_speech->speak(text, m_currentEmotion);
}

// ---- Window, panels, toasts, taps ----

QWindow *NaliaController::mainWindow() const {
    // A window set through setMainWindow wins. Otherwise the first ordinary window whose title
    // begins with "Nalia" is taken, then the first ordinary window at all, and null if there is
    // none; callers have to expect null.
    if (m_mainWindow)
        return m_mainWindow;
    const QWindowList windows = QGuiApplication::topLevelWindows();
    const auto titled = std::find_if(windows.cbegin(), windows.cend(), [](const QWindow *window) {
        return isMainKind(window) && window->title().startsWith(QLatin1String("Nalia"));
    });
    if (titled != windows.cend())
        return *titled;
    const auto first = std::find_if(windows.cbegin(), windows.cend(), isMainKind);
    return first == windows.cend() ? nullptr : *first;
}

void NaliaController::setMainWindow(QWindow *window) {
    m_mainWindow = window;
}

void NaliaController::toggleMini() {
    QWindow *window = mainWindow();
    if (!window)
        return;
    // The mode is switched first, so the test below reads the new state: true means the window is
    // about to shrink. Without a window the method has already returned and the mode stays as it
    // was.
    setMiniMode(!m_miniMode);
    if (m_miniMode) {
        // Frame and flags are noted before either is changed; taken later, they would describe the
        // mini form and there would be no way back to the old one.
        m_savedFrame = window->geometry();
        m_savedFlags = window->flags();
        window->setFlag(Qt::WindowStaysOnTopHint, true);
        const QRect area =
            window->screen() ? window->screen()->availableGeometry() : screenlessArea;
        moveWindow(window,
                   QRect(QPoint(area.x() + area.width() - miniRightOffset,
                                area.y() + area.height() - miniBottomOffset - miniSize.height()),
                         miniSize));
    } else {
        // The flags the window had before, whichever they were.
        if (m_savedFlags)
            window->setFlags(*m_savedFlags);
        else
            window->setFlag(Qt::WindowStaysOnTopHint, false);
        if (m_savedFrame)
            moveWindow(window, *m_savedFrame);
    }
}

void NaliaController::moveWindow(QWindow *window, const QRect &frame) {
    // The window owns the animation and is also the context of the connection, so a window
    // destroyed halfway takes both with it and the lambda's plain pointer is not used afterwards.
    auto *animation = new QVariantAnimation(window);
    animation->setStartValue(window->geometry());
    animation->setEndValue(frame);
    animation->setDuration(windowMoveMilliseconds);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(animation, &QVariantAnimation::valueChanged, window,
            [window](const QVariant &value) { window->setGeometry(value.toRect()); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void NaliaController::togglePanel(SidePanel panel) {
    setPanel(m_panel == panel ? SidePanel::None : panel);
}

void NaliaController::flash(const QString &text) {
    setToast(text);
    // The timer clears the toast only if its own text is still showing. When B replaces A, A's
    // timer finds B and leaves it for B's own timer, so a newer message is not cut short by an
    // older one.
    QTimer::singleShot(m_toastDuration, this, [this, text] {
        if (m_toast == text)
            setToast(std::nullopt);
    });
}

void NaliaController::tapReaction() {
    const QList<TapLine> lines = tapLines();
    // The clamp keeps whatever number the picker returns inside the list: with eight lines, −1
    // becomes 0 and 8 becomes 7. The reference points into the local list, which lives until the
    // method ends.
    const TapLine &picked =
        lines.at(std::clamp(m_picker(int(lines.size())), 0, int(lines.size()) - 1));
    setCurrentEmotion(picked.mood);
    appendNalia(picked.text, picked.mood, true);
}
