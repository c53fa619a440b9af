/*
 * Runs one named tool for the model and answers with a text and a success flag. The entry point
 * execute() wraps the JSON arguments and the music centre, and perform() looks the name up in a
 * table and awaits the matching function. That function checks or defaults its arguments, builds a
 * desktop action and hands it to MacControl. Bad arguments and unknown names come back as failed
 * results with a sentence to show. Afterwards execute() turns the scripts' not-found answer into a
 * failure and logs the outcome, so both steps apply to every tool alike.
 */
#include "automation/MacControlTools.h"

#include "automation/AppleMusicPlayback.h"
#include "automation/CalendarActions.h"
#include "automation/DateTexts.h"
#include "automation/MacControl.h"
#include "automation/MacControlHelpers.h"
#include "automation/MacTaskCenter.h"
#include "automation/MusicActions.h"
#include "automation/MusicCenter.h"
#include "automation/NotesActions.h"
#include "automation/ReminderActions.h"
#include "automation/SafariActions.h"
#include "automation/SystemActions.h"
#include "automation/ToolArguments.h"
#include "automation/WebSearch.h"
#include "core/TextRules.h"
#include "platform/PlatformWords.h"

#include <QPointer>
#include <algorithm>
#include <array>

namespace {

// Limits only the detail shown in the task log; the result handed back to the caller keeps its
// full text.
constexpr int logDetailLength = 80;
// A marker the scripts answer with instead of an error. It arrives as a successful result, so
// execute() has to translate it.
const QString notFoundAnswer = QStringLiteral("NOTFOUND");

// What a tool works with besides its arguments.
struct ToolContext {
    // Guarded because a tool suspends while the desktop answers and the centre may be destroyed
    // meanwhile; the pointer then reads as null instead of dangling.
    QPointer<MusicCenter> music;
};

using Tool = QCoro::Task<MacActionResult> (*)(ToolArguments, ToolContext);

// Failures travel as ordinary results with the flag off, so callers handle one return type and the
// text can be shown as it is.
MacActionResult toolFailed(const QString &text) {
    return {text, false, std::nullopt};
}

// A volume the tools change only when the model gave one: a wrong value must not turn into a
// guessed level.
std::optional<int> level(const ToolArguments &args) {
    return args.clamped(QStringLiteral("level"), 0, 100);
}

// Shared by the player's and the system's volume tools, so that both refuse a missing level in the
// same words.
MacActionResult levelMissing() {
    return toolFailed(QStringLiteral("Volume error: the level must be a number from 0 to 100."));
}

// The transport command for the model's action word; anything unknown toggles.
QString transportCommand(const QString &action) {
    using namespace MusicActions;
    // The comparisons are case-sensitive, so the caller must pass lower-case text: "Pause" would
    // fall through to the toggle, as "stop" or an empty text does.
    if (action == QLatin1String("pause"))
        return pauseCommand;
    if (action == QLatin1String("play") || action == QLatin1String("resume"))
        return playCommand;
    if (action == QLatin1String("next") || action == QLatin1String("skip"))
        return nextCommand;
    if (action == QLatin1String("previous") || action == QLatin1String("back"))
        return previousCommand;
    return toggleCommand;
}

// The music centre shows what the player now plays once the player has changed.
QCoro::Task<MacActionResult> refreshedAfter(MacActionResult result, QPointer<MusicCenter> music) {
    // A failed command changed nothing worth reading back, and the centre may be absent or already
    // gone. The refresh only updates the centre's fields; the answer passes through unchanged.
    if (result.ok && music)
        co_await music->refreshFromAppleMusic();
    co_return result;
}

// The studio loop is stopped first. Stopping it also sends pauseAll to the desktop players, so
// doing it after the command could silence the music that "play" has just started.
QCoro::Task<MacActionResult> musicControl(ToolArguments args, ToolContext context) {
    if (context.music)
        context.music->stopStudioLoop();
    const QString command = transportCommand(args.s(QStringLiteral("action")).toLower());
    MacActionResult result = co_await MacControl::tell(MusicActions::control(command));
    co_return co_await refreshedAfter(std::move(result), context.music);
}

// Only the kind is lower-cased, as it is one of a few fixed words; the query and the artist keep
// the letters they came with. The centre goes along as an argument, so no refresh follows here.
QCoro::Task<MacActionResult> musicPlay(ToolArguments args, ToolContext context) {
    // Held here: playing takes its texts by reference and reads them across its awaits.
    const QString query = args.s(QStringLiteral("query"));
    const QString artist = args.s(QStringLiteral("artist"));
    const QString kind = args.s(QStringLiteral("kind")).toLower();
    co_return co_await AppleMusicPlayback::playMusic(query, artist, kind, context.music);
}

// Asking is also a chance to synchronise: the centre is refreshed after a successful report, so
// the views agree with the sentence the model receives.
QCoro::Task<MacActionResult> musicNowPlaying(ToolArguments, ToolContext context) {
    MacActionResult result = co_await MacControl::tell(MusicActions::trackReport());
    co_return co_await refreshedAfter(std::move(result), context.music);
}

// Changes the music player's own volume, not the system's. No refresh follows, since the track and
// the playing state stay as they were.
QCoro::Task<MacActionResult> musicSetVolume(ToolArguments args, ToolContext) {
    const std::optional<int> percent = level(args);
    if (!percent)
        co_return levelMissing();
    co_return co_await MacControl::tell(MusicActions::setVolume(*percent));
}

QCoro::Task<MacActionResult> notesCreate(ToolArguments args, ToolContext) {
    QString title = args.s(QStringLiteral("title"));
    // An empty title gets a fixed one; an empty body is passed on as it is.
    if (title.isEmpty())
        title = QStringLiteral("Nalia note");
    // This is a plain function returning the task of tell(), not a coroutine. Functions that can
    // also answer early use co_return throughout, because the language does not allow return and
    // co_return in one body.
    return MacControl::tell(NotesActions::create(title, args.s(QStringLiteral("body"))));
}

QCoro::Task<MacActionResult> notesAppend(ToolArguments args, ToolContext) {
    return MacControl::tell(
        NotesActions::append(args.s(QStringLiteral("title")), args.s(QStringLiteral("text"))));
}

QCoro::Task<MacActionResult> notesSearch(ToolArguments args, ToolContext) {
    return MacControl::tellWithHelpers(NotesActions::search(args.s(QStringLiteral("query"))));
}

QCoro::Task<MacActionResult> notesRead(ToolArguments args, ToolContext) {
    return MacControl::tell(NotesActions::read(args.s(QStringLiteral("title"))));
}

QCoro::Task<MacActionResult> notesListRecent(ToolArguments args, ToolContext) {
    // Without a usable count 8 is asked for, and the limits hold in both directions: 0 becomes 1
    // and 100 becomes 25.
    const int count = std::clamp(args.i(QStringLiteral("count"), 8), 1, 25);
    return MacControl::tell(NotesActions::listRecent(count));
}

QCoro::Task<MacActionResult> safariOpenUrl(ToolArguments args, ToolContext) {
    // A text that yields no address ends here with an error, so Safari is not asked to open
    // anything.
    const auto url = MacControl::webAddress(args.s(QStringLiteral("url")));
    if (!url)
        co_return toolFailed(QStringLiteral("Invalid URL."));
    co_return co_await MacControl::openInSafari(*url);
}

QCoro::Task<MacActionResult> webSearch(ToolArguments args, ToolContext) {
    // A blank query still opens the search page, as a query would.
    const QUrl page = WebSearch::pageUrl(args.s(QStringLiteral("query")))
                          .value_or(QUrl(WebSearch::defaultSite + QStringLiteral("/search?q=")));
    return MacControl::openInSafari(page);
}

QCoro::Task<MacActionResult> safariCurrentTab(ToolArguments, ToolContext) {
    return MacControl::tell(SafariActions::currentTab());
}

QCoro::Task<MacActionResult> safariListTabs(ToolArguments, ToolContext) {
    return MacControl::tell(SafariActions::listTabs());
}

QCoro::Task<MacActionResult> remindersAdd(ToolArguments args, ToolContext) {
    // A due text in none of the accepted forms is dropped: the reminder is still worth having.
    const auto due = DateTexts::parseLocal(args.s(QStringLiteral("due")));
    // The due date is still optional at this point: an empty one means a reminder without a date.
    return MacControl::tell(
        ReminderActions::add(args.s(QStringLiteral("title")), due, args.s(QStringLiteral("list"))));
}

QCoro::Task<MacActionResult> remindersListToday(ToolArguments, ToolContext) {
    return MacControl::tell(ReminderActions::listToday());
}

QCoro::Task<MacActionResult> calendarAddEvent(ToolArguments args, ToolContext) {
    // Unlike a reminder, an event cannot do without its date, so an unreadable start ends the tool
    // before the calendar is touched.
    const auto start = DateTexts::parseLocal(args.s(QStringLiteral("start")));
    if (!start)
        co_return toolFailed(QStringLiteral("I need a start date/time."));
    // An hour is the fallback, and events are at least 5 minutes long: 2 becomes 5, as does a
    // negative number, while 90 stays. There is no upper limit.
    const int minutes = std::max(args.i(QStringLiteral("duration_minutes"), 60), 5);
    co_return co_await MacControl::tell(CalendarActions::addEvent(
        args.s(QStringLiteral("title")), *start, minutes, args.s(QStringLiteral("calendar"))));
}

QCoro::Task<MacActionResult> calendarListToday(ToolArguments, ToolContext) {
    return MacControl::tell(CalendarActions::listToday());
}

QCoro::Task<MacActionResult> finderOpen(ToolArguments args, ToolContext) {
    return MacControl::finderOpen(args.s(QStringLiteral("path")));
}

QCoro::Task<MacActionResult> openApp(ToolArguments args, ToolContext) {
    return MacControl::openApp(args.s(QStringLiteral("name")));
}

QCoro::Task<MacActionResult> systemSetVolume(ToolArguments args, ToolContext) {
    const std::optional<int> percent = level(args);
    if (!percent)
        co_return levelMissing();
    // Uses run() rather than tell() because the sentence is composed here. It names the level that
    // was asked for, not one read back: 40 gives "System volume set to 40%."
    const DesktopOutcome outcome =
        co_await MacControl::run(SystemActions::setOutputVolume(*percent));
    if (!outcome.ok())
        co_return toolFailed(QStringLiteral("Volume error: ") + outcome.errorMessage);
    co_return MacActionResult{QStringLiteral("System volume set to ") + QString::number(*percent) +
                                  QStringLiteral("%."),
                              true, std::nullopt};
}

// A boolean, or its text: exactly "true" is dark, and "false" or "true" in other letters is
// light. Nothing for any other value.
std::optional<bool> darkModeAsked(const QJsonValue &on) {
    if (on.isBool())
        return on.toBool();
    // toString() is empty for a number, null, array or object and so matches neither word: 1 gives
    // nothing. Surrounding blanks do not matter, so " true " is dark.
    const QString text = on.toString().trimmed();
    const bool booleanText = text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
                             text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0;
    if (!on.isString() || !booleanText)
        return std::nullopt;
    return text == QLatin1String("true");
}

QCoro::Task<MacActionResult> setDarkMode(ToolArguments args, ToolContext) {
    // Absent and wrong are kept apart: only an undefined value switches to the other appearance,
    // while a null goes on to darkModeAsked() and is refused.
    const QJsonValue on = args.value(QStringLiteral("on"));
    // Absent: the other appearance than the current one.
    if (on.isUndefined())
        co_return co_await MacControl::tell(SystemActions::switchDarkMode(std::nullopt));
    const std::optional<bool> dark = darkModeAsked(on);
    if (!dark)
        co_return toolFailed(QStringLiteral("Dark mode error: \"on\" must be true or false."));
    co_return co_await MacControl::tell(SystemActions::switchDarkMode(dark));
}

// Binds a tool's public name to its function. The name is a view of a string literal, which lives
// as long as the program; a view of a temporary string would dangle.
struct ToolEntry {
    QLatin1String name;
    Tool run;
};

// Looked up in this order, by exact, case-sensitive name.
const std::array tools = {
    ToolEntry{QLatin1String("music_control"), &musicControl},
    ToolEntry{QLatin1String("music_play"), &musicPlay},
    ToolEntry{QLatin1String("music_now_playing"), &musicNowPlaying},
    ToolEntry{QLatin1String("music_set_volume"), &musicSetVolume},
    ToolEntry{QLatin1String("notes_create"), &notesCreate},
    ToolEntry{QLatin1String("notes_append"), &notesAppend},
    ToolEntry{QLatin1String("notes_search"), &notesSearch},
    ToolEntry{QLatin1String("notes_read"), &notesRead},
    ToolEntry{QLatin1String("notes_list_recent"), &notesListRecent},
    ToolEntry{QLatin1String("safari_open_url"), &safariOpenUrl},
    ToolEntry{QLatin1String("web_search"), &webSearch},
    ToolEntry{QLatin1String("safari_current_tab"), &safariCurrentTab},
    ToolEntry{QLatin1String("safari_list_tabs"), &safariListTabs},
    ToolEntry{QLatin1String("reminders_add"), &remindersAdd},
    ToolEntry{QLatin1String("reminders_list_today"), &remindersListToday},
    ToolEntry{QLatin1String("calendar_add_event"), &calendarAddEvent},
    ToolEntry{QLatin1String("calendar_list_today"), &calendarListToday},
    ToolEntry{QLatin1String("finder_open"), &finderOpen},
    ToolEntry{QLatin1String("open_app"), &openApp},
    ToolEntry{QLatin1String("system_set_volume"), &systemSetVolume},
    ToolEntry{QLatin1String("set_dark_mode"), &setDarkMode},
};

// The parameters are taken by value so that they live in the coroutine's frame while the tool
// runs. A new tool needs a function of the Tool signature and a row in the table.
QCoro::Task<MacActionResult> perform(QString name, ToolArguments args, ToolContext context) {
    for (const ToolEntry &tool : tools) {
        // Moving the arguments inside the loop is allowed because the coroutine ends with this
        // call; no later round can see them emptied.
        if (name == tool.name)
            co_return co_await tool.run(std::move(args), std::move(context));
    }
    co_return toolFailed(QStringLiteral("Unknown tool ") + name + u'.');
}

// "music_control" -> "Music Control".
QString logTitle(const QString &name) {
    // Works on a copy because replace() changes the string in place. Two underscores in a row give
    // an empty word, which survives as an extra space.
    QStringList words = QString(name).replace(u'_', u' ').split(u' ');
    for (QString &word : words)
        word = word.left(1).toUpper() + word.mid(1).toLower();
    return words.join(u' ');
}

} // namespace

namespace MacControl {

// Both pointers may be null: without a music centre the tools skip its updates, and without a task
// centre nothing is logged. They are wrapped in guarded pointers before the first suspension, so
// either object may go away while the tool runs.
QCoro::Task<MacActionResult> execute(QString name, QJsonObject args, MusicCenter *music,
                                     MacTaskCenter *macTasks) {
    const QPointer<MacTaskCenter> log(macTasks);
    // Named rather than temporaries: GCC 12 destroys temporaries handed to a coroutine twice.
    const ToolArguments arguments(std::move(args));
    const ToolContext context{music};
    // The name is copied, not moved, because the log title below still needs it.
    MacActionResult result = co_await perform(name, arguments, context);
    // Only an answer that is exactly the marker counts, so a note whose text merely contains the
    // word is still returned. This must come before logging, or the log would show a success.
    if (result.ok && result.text == notFoundAnswer)
        result = toolFailed(QStringLiteral("No matching note found."));
    // Checked after the await, as the task centre may have been destroyed since the call began.
    if (log)
        log->logTask(result.ok ? QStringLiteral("checkmark.circle") : MacTaskCenter::warningIcon,
                     PlatformWords::said(logTitle(name)),
                     TextRules::leadingCharacters(result.text, logDetailLength));
    co_return result;
}

} // namespace MacControl
