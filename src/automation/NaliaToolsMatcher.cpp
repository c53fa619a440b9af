/*
 * Runs a user's message through an ordered chain of phrase tests, carries out the first request
 * that matches and returns lines telling the model what happened. The lower-cased text serves the
 * phrase tests, while the text in its own casing goes to the parsers for notes, music,
 * applications and searches. directCommand answers with one line or nothing; only when it gives
 * nothing are the clipboard and status readings tried, and these may give two lines. Many steps
 * can suspend, so code that needs the task centre after a wait holds a QPointer and gives up
 * quietly when the centre has gone.
 */
#include "automation/NaliaTools.h"
#include "core/TextRules.h"

#include "automation/AssistantActions.h"
#include "automation/MacTaskCenter.h"
#include "automation/MusicCenter.h"
#include "automation/NotesCenter.h"
#include "automation/NumberWords.h"
#include "core/TextRules.h"
#include "platform/PlatformWords.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QRegularExpression>
#include <algorithm>

namespace NaliaTools {

namespace {

// The phrase lists here are in lower case, since they are looked up in the lower-cased message.
const QStringList pausePhrases = {"pause music",    "stop music", "pause the music",
                                  "stop the music", "pause song", "stop playing"};
const QStringList nextPhrases = {"next song", "next track", "skip song", "skip track", "play next"};
const QStringList previousPhrases = {"previous song", "previous track", "last song"};

const QStringList raiseWords = {"up", "louder", "increase", "raise"};
const QStringList lowerWords = {"down", "quieter", "lower", "decrease"};
const QStringList appearanceOffWords = {"off", "disable", "deactivate"};
const QStringList screenshotWords = {"screenshot", "screen shot", "capture screen"};
const QStringList clipboardVerbs = {"read", "what", "summarize", "show"};
// The Linux chips and the README ask after "my computer" where the Mac asks after "my Mac".
const QStringList statusWords = {
    "battery",    "mac status",    "system status",      "computer status",   "ram",
    "disk space", "how is my mac", "how is my computer", "how's my computer", "how’s my computer"};

// Used when the message names a direction but no amount: "volume up" at 40 gives 55.
constexpr int volumeStep = 15;
// Where "unmute" brings a silent output back to; a level above 0 is kept.
constexpr int unmuteLevel = 50;
// The task log gets a short extract of the clipboard, the model's line a longer one.
constexpr int clipboardLogLength = 60;
constexpr int clipboardLineLength = 600;

QString percent(int value) {
    return QString::number(value) + u'%';
}

QString onOff(bool on) {
    return on ? QStringLiteral("ON") : QStringLiteral("OFF");
}

// Whole words only: "pause music" is no part of "unpause music", nor "ram" of "program".
bool mentions(const QString &lower, const QString &phrase) {
    return TextRules::findWholeWord(lower, phrase).has_value();
}

bool mentionsAny(const QString &lower, const QStringList &phrases) {
    return std::any_of(phrases.cbegin(), phrases.cend(),
                       [&lower](const QString &phrase) { return mentions(lower, phrase); });
}

// ---- Notes ----

QCoro::Task<QString> saveNote(NotesCenter &notes, MacTaskCenter &macTasks, NoteCommand command) {
    // The note is added before the copy is tried, so a failed export changes only the wording of
    // the line, not the note in Nalia Notes.
    const NaliaNote note =
        AssistantActions::addVoiceNote(notes, macTasks, command.title, command.body);
    const QString saved = QStringLiteral("Tool result: Saved note '") + note.title +
                          QStringLiteral("' with content '") + note.body +
                          QStringLiteral("' to Nalia Notes");
    const NotesFolder::Outcome copied = co_await notes.exportToAppleNotes(note);
    if (!copied.ok)
        co_return saved +
            QStringLiteral(", but copying it to the notes app failed. Tell the user.");
    co_return saved + PlatformWords::said(QStringLiteral(
                          " and synced to macOS Apple Notes. Confirm warmly to the user."));
}

// ---- Music ----

QString trackByArtist(const MusicCenter &music) {
    // Read from the player after the command was given, so the line names the track the player
    // reports then.
    return u'\'' + music.trackTitle() + QStringLiteral("' by ") + music.artistName() +
           QStringLiteral(". Briefly confirm.");
}

// The line of a transport command the message names, after carrying it out.
std::optional<QString> controlMusic(const QString &lower, MusicCenter &music,
                                    MacTaskCenter &macTasks) {
    // A message that names several commands gets one: pausing is tested before skipping, and
    // skipping before going back.
    if (mentionsAny(lower, pausePhrases)) {
        AssistantActions::pauseMusic(music, macTasks);
        return PlatformWords::said(
            QStringLiteral("Tool result: Paused music playback on Mac. Briefly confirm."));
    }
    if (mentionsAny(lower, nextPhrases)) {
        AssistantActions::nextTrack(music, macTasks);
        return QStringLiteral("Tool result: Skipped to next track: ") + trackByArtist(music);
    }
    if (mentionsAny(lower, previousPhrases)) {
        AssistantActions::previousTrack(music, macTasks);
        return QStringLiteral("Tool result: Went back to previous track: ") + trackByArtist(music);
    }
    return std::nullopt;
}

// ---- Volume ----

struct VolumeNumber {
    int value;
    bool afterBy; // "up by 10": an amount, not a level
};

// The first number, in digits or words ("30", "thirty", "a hundred"); a level above 999 is
// read as 999, which the setter takes as full volume anyway.
std::optional<VolumeNumber> volumeNumber(const QString &lower) {
    static const QRegularExpression endsWithBy(TextRules::wholeWordPattern(QStringLiteral("by")) +
                                               QStringLiteral("\\s*$"));
    // The "by" test looks only at the text before the number: "up by 10" leaves "up by ", which
    // ends in "by", while "up to 10" does not.
    const std::optional<NumberWords::Found> number = NumberWords::find(lower);
    if (!number)
        return std::nullopt;
    // Capped while still a double, because converting a double beyond the range of int is
    // undefined.
    return VolumeNumber{int(std::min(number->value, 999.0)),
                        endsWithBy.match(lower.left(number->start)).hasMatch()};
}

QCoro::Task<QString> applyVolume(MacTaskCenter &macTasks, int level, QString done) {
    // The caller words the success line beforehand; it is used only if the setter reports the
    // change.
    const bool changed = co_await macTasks.setSystemVolume(level);
    co_return changed ? done
                      : PlatformWords::said(
                            QStringLiteral("Tool result: Could not change the Mac system volume."));
}

// Muting, a level, a step up or down (15 points, or the amount after "by") from the level
// read now, or unmuting; nothing when the message asks for none of them.
QCoro::Task<std::optional<QString>> adjustVolume(QString lower, MacTaskCenter &macTasks) {
    // Muting comes first and beats a number in the message. "unmute" does not land here, as "mute"
    // must be a whole word.
    if (mentions(lower, QStringLiteral("mute")))
        co_return co_await applyVolume(
            macTasks, 0,
            PlatformWords::said(QStringLiteral("Tool result: Muted Mac system audio.")));
    const std::optional<VolumeNumber> number = volumeNumber(lower);
    const bool raise = mentionsAny(lower, raiseWords);
    const bool reduce = !raise && mentionsAny(lower, lowerWords);
    const bool relative = raise || reduce;
    // A number is a level unless it follows "by" and a direction is named: "up to 70" sets 70,
    // "down by 20" steps. A level such as 250 is passed on as it is, but the line says 100%.
    if (number && !(number->afterBy && relative))
        co_return co_await applyVolume(
            macTasks, number->value,
            PlatformWords::said(QStringLiteral("Tool result: Set Mac system volume to ")) +
                percent(std::min(number->value, 100)) + u'.');
    // A question such as "what is the volume" ends here with nothing, which lets directCommand try
    // its later steps.
    if (!relative && !mentions(lower, QStringLiteral("unmute")))
        co_return std::nullopt;

    QPointer<MacTaskCenter> tasks(&macTasks);
    // A step needs the present level, not the one the last refresh left. The centre may go away
    // during the wait, hence the guard taken before it.
    co_await macTasks.refreshSystemStats();
    if (!tasks)
        co_return std::nullopt;
    const int current = tasks->stats().volumePercent;
    const int step = number ? number->value : volumeStep;
    if (raise) {
        // At 90 the default step would reach 105 and is held at 100; lowering is held at 0 in the
        // same way.
        const int level = std::clamp(current + step, 0, 100);
        co_return co_await applyVolume(
            *tasks, level,
            PlatformWords::said(QStringLiteral("Tool result: Raised Mac system volume to ")) +
                percent(level) + u'.');
    }
    if (reduce) {
        const int level = std::clamp(current - step, 0, 100);
        co_return co_await applyVolume(
            *tasks, level,
            PlatformWords::said(QStringLiteral("Tool result: Lowered Mac system volume to ")) +
                percent(level) + u'.');
    }
    // Only "unmute" without a number or direction gets this far: a plain level was set above and
    // both directions have returned. A kept level is still sent to the setter.
    const int level = current > 0 ? std::min(current, 100) : unmuteLevel;
    co_return co_await applyVolume(
        *tasks, level,
        PlatformWords::said(QStringLiteral("Tool result: Unmuted Mac system audio (volume ")) +
            percent(level) + QStringLiteral(")."));
}

// ---- Appearance ----

// Dark for "dark mode", light for "light mode", the other way round with "off" ("turn dark
// mode off"); nothing (flip it) for "toggle" or when both modes are named.
std::optional<bool> askedDarkness(const QString &lower) {
    const bool dark = mentions(lower, QStringLiteral("dark mode"));
    const bool light = mentions(lower, QStringLiteral("light mode"));
    // The caller requires at least one mode in the message, so equal flags mean both were named.
    if (dark == light || mentions(lower, QStringLiteral("toggle")))
        return std::nullopt;
    // An "off" word flips the answer: "dark mode off" gives true != true, so light; "light mode
    // off" gives false != true, so dark.
    return dark != mentionsAny(lower, appearanceOffWords);
}

QCoro::Task<std::optional<QString>> switchAppearance(QString lower, MacTaskCenter &macTasks) {
    QPointer<MacTaskCenter> tasks(&macTasks);
    const std::optional<bool> wanted = askedDarkness(lower);
    if (wanted) {
        // The switch used below is a toggle, so a named mode is compared with the fresh state
        // first; otherwise "dark mode" would turn a dark desktop light.
        co_await macTasks.refreshSystemStats();
        if (!tasks)
            co_return std::nullopt;
        if (tasks->stats().isDarkMode == *wanted)
            co_return PlatformWords::said(
                QStringLiteral("Tool result: macOS appearance left as it was (Dark Mode is "
                               "already ")) +
                onOff(*wanted) + QStringLiteral(").");
    }
    // Without a named mode nothing has been awaited yet, and with one the pointer was tested
    // above, so it is still set here.
    const bool switched = co_await tasks->toggleDarkMode();
    if (!tasks)
        co_return std::nullopt;
    // The state is read after the attempt, so both lines below report what the centre holds, not
    // what was asked.
    const QString state = onOff(tasks->stats().isDarkMode);
    if (!switched)
        co_return PlatformWords::said(
            QStringLiteral("Tool result: Could not switch the macOS appearance (Dark Mode "
                           "is still ")) +
            state + QStringLiteral(").");
    co_return PlatformWords::said(
        QStringLiteral("Tool result: Toggled macOS appearance mode (Dark Mode is now ")) +
        state + QStringLiteral(").");
}

// ---- Screenshot, application, web search ----

QCoro::Task<QString> takeScreenshot(MacTaskCenter &macTasks) {
    const std::optional<QString> path = co_await macTasks.takeScreenshot();
    if (!path)
        co_return QStringLiteral("Tool result: Could not take a screenshot.");
    co_return PlatformWords::said(
        QStringLiteral("Tool result: Took a macOS screenshot and saved it to Desktop (")) +
        QFileInfo(*path).fileName() + QStringLiteral(").");
}

// The query is taken by value, so the coroutine keeps its own copy for the line it builds after
// the wait.
QCoro::Task<QString> searchWeb(MacTaskCenter &macTasks, QString query) {
    const bool opened = co_await macTasks.searchWeb(query);
    const QString quoted = u'\'' + query + QStringLiteral("'.");
    co_return opened
        ? QStringLiteral("Tool result: Opened browser with Google search for ") + quoted
        : QStringLiteral("Tool result: Could not open the browser for a Google "
                         "search for ") +
              quoted;
}

// ---- Clipboard and status ----

QString readClipboard(MacTaskCenter &macTasks) {
    // The "empty" sentence takes the place of the text in both the log and the line. Clipboard
    // content is joined on outside PlatformWords::said and so does not pass through it.
    QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty())
        text = QStringLiteral("Clipboard is currently empty.");
    macTasks.logTask(QStringLiteral("doc.on.clipboard.fill"), QStringLiteral("Read Clipboard"),
                     TextRules::leadingCharacters(text, clipboardLogLength));
    return PlatformWords::said(
               QStringLiteral("Tool result: Current macOS clipboard content is: \"")) +
           TextRules::leadingCharacters(text, clipboardLineLength) + QStringLiteral("\".");
}

QString statusText(const MacSystemStats &stats) {
    // Doubled percent signs print one; memory used keeps one decimal, so 7.46 of 16 reads "7.5 GB
    // / 16 GB".
    return PlatformWords::said(QString::asprintf(
        "Mac Status: Battery %d%% (%s), Memory %.1f GB / %.0f GB used, "
        "Free Disk %.0f GB, Volume %d%%.",
        stats.batteryPercent, stats.isCharging ? "charging/plugged in" : "on battery",
        stats.memoryUsedGB, stats.memoryTotalGB, stats.diskFreeGB, stats.volumePercent));
}

// The figures as they are now, not as the last refresh left them.
QCoro::Task<std::optional<QString>> reportStatus(MacTaskCenter &macTasks) {
    QPointer<MacTaskCenter> tasks(&macTasks);
    co_await macTasks.refreshSystemStats();
    if (!tasks)
        co_return std::nullopt;
    const QString status = statusText(tasks->stats());
    tasks->logTask(QStringLiteral("cpu.fill"),
                   PlatformWords::said(QStringLiteral("Checked Mac Telemetry")), status);
    co_return QStringLiteral("Tool result: ") + status +
        QStringLiteral(" Share these real numbers naturally.");
}

// The clipboard line and then the status line, each when the message asks for it.
QCoro::Task<QStringList> readings(QString lower, MacTaskCenter &macTasks) {
    QStringList lines;
    // "clipboard" counts anywhere in the text, but its verb must be a whole word; a mention
    // without a verb reads nothing.
    if (lower.contains(QLatin1String("clipboard")) && mentionsAny(lower, clipboardVerbs))
        lines.append(readClipboard(macTasks));
    if (mentionsAny(lower, statusWords)) {
        if (const std::optional<QString> status = co_await reportStatus(macTasks))
            lines.append(*status);
    }
    co_return lines;
}

// ---- The steps in their order ----

QCoro::Task<QString> playMusic(MusicCenter &music, MacTaskCenter &macTasks, QString query) {
    const MacActionResult reply = co_await AssistantActions::playMusic(music, macTasks, query);
    co_return QStringLiteral("Tool result: ") + reply.text +
        (reply.ok ? QStringLiteral(" Tell the user you've started playing it.")
                  : QStringLiteral(" Tell the user it could not be played."));
}

bool entersVolume(const QString &lower) {
    // Without the word "volume", "mute" and "unmute" count only as the whole message, so "mute the
    // meeting" is no volume request.
    return lower.contains(QLatin1String("volume")) || lower == QLatin1String("mute") ||
           lower == QLatin1String("unmute");
}

// The first request the message names that acts at once, carried out; its line, or nothing.
QCoro::Task<std::optional<QString>> directCommand(QString cleaned, QString lower,
                                                  MusicCenter &music, NotesCenter &notes,
                                                  MacTaskCenter &macTasks) {
    QPointer<MacTaskCenter> tasks(&macTasks);
    // Notes come first because their text may hold other commands: "take a note: play some jazz"
    // must be saved, not played.
    if (const std::optional<NoteCommand> note = parseNoteCommand(cleaned))
        co_return co_await saveNote(notes, macTasks, *note);
    // Ahead of the play parser, which would read "play next" as a request for music called "next".
    if (std::optional<QString> line = controlMusic(lower, music, macTasks))
        co_return line;
    if (const std::optional<QString> query = parsePlayMusicCommand(cleaned))
        co_return co_await playMusic(music, macTasks, *query);
    if (entersVolume(lower)) {
        std::optional<QString> line = co_await adjustVolume(lower, macTasks);
        // Nothing with the centre still there means no volume request was found; nothing with it
        // gone ends the command, as the later steps use the centre.
        if (line || !tasks)
            co_return line;
    }
    if (mentionsAny(lower, {QStringLiteral("dark mode"), QStringLiteral("light mode")}))
        co_return co_await switchAppearance(lower, macTasks);
    if (mentionsAny(lower, screenshotWords))
        co_return co_await takeScreenshot(macTasks);
    // An application that does not open leaves the message to the later steps.
    if (const std::optional<QString> name = parseOpenAppCommand(cleaned)) {
        if (co_await macTasks.openApp(*name))
            co_return PlatformWords::said(
                QStringLiteral("Tool result: Opened macOS application '")) +
                *name + QStringLiteral("'.");
        // The centre may have gone while openApp waited, and the search below needs it.
        if (!tasks)
            co_return std::nullopt;
    }
    if (const std::optional<QString> query = parseWebSearchCommand(cleaned))
        co_return co_await searchWeb(macTasks, *query);
    co_return std::nullopt;
}

} // namespace

QCoro::Task<QStringList> executeMacCommandsIfMatched(QString rawText, MusicCenter &music,
                                                     NotesCenter &notes, MacTaskCenter &macTasks,
                                                     ReminderCenter & /*reminders*/) {
    const QString cleaned = stripWakeWord(rawText).cleaned;
    const QString lower = cleaned.toLower().trimmed();
    QPointer<MacTaskCenter> tasks(&macTasks);
    const std::optional<QString> line =
        co_await directCommand(cleaned, lower, music, notes, macTasks);
    if (line)
        co_return QStringList{*line};
    // No line can also mean that the centre went away during the command, so the pointer is tested
    // before it is dereferenced for the readings.
    if (!tasks)
        co_return QStringList();
    co_return co_await readings(lower, *tasks);
}

} // namespace NaliaTools
