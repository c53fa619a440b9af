#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

class MacTaskCenter;
class MusicCenter;
class NotesCenter;
class ReminderCenter;

// The assistant's stateless text services. Each topic has its own NaliaTools*.cpp file.
namespace NaliaTools {

// ---- Timers and reminders (NaliaToolsReminders.cpp) ----

struct ReminderRequest {
    double seconds = 0;
    QString title; // "Timer" unless the text names a subject to be reminded of
};

// Reads "set a timer for 5 minutes" or "remind me to stretch in an hour"; nothing when the text
// is no such request or asks for less than a second.
std::optional<ReminderRequest> parseReminder(const QString &text);

// ---- The user's message: wake phrase and the date line (NaliaToolsMessageText.cpp) ----

struct WakeStrip {
    QString cleaned;
    bool hadWake = false;
};

// Takes a leading wake phrase of the selected character ("Hey Nalia, ...") off a message. The
// phrase must end a word: with the name "Ana", "Analyse my disk" is no call of Ana. A message
// that is nothing but the wake phrase comes back whole.
WakeStrip stripWakeWord(const QString &text);

// "Current local date and time: Monday, 14 December 2026, 9:46 PM (Europe/London)." for now,
// in the user's locale and the system time zone.
QString dateTimeContext();
QString dateTimeContext(const QDateTime &moment, const QLocale &locale, const QString &zoneId);

// ---- The offline command matcher (NaliaToolsMatcher.cpp, NaliaToolsCommandParsers.cpp) ----

// Recognises an everyday desktop request in a user's message by fixed phrases and performs the
// first one it finds at once: a note, music control, volume, appearance, a screenshot, an
// application, a web search; a clipboard reading may be followed by a status report. Answers
// the "Tool result: ..." lines for the reply's context, in the order they were made; an empty
// list when nothing was recognised and nothing done. A leading wake phrase is ignored. Key
// words count only as whole words ("unpause" is no "pause", "program" holds no "ram").
// Timers and reminders are handled before the matcher runs; `reminders` is not used.
QCoro::Task<QStringList> executeMacCommandsIfMatched(QString rawText, MusicCenter &music,
                                                     NotesCenter &notes, MacTaskCenter &macTasks,
                                                     ReminderCenter &reminders);

struct NoteCommand {
    QString title; // the words before an early colon, else inferred from the body
    QString body;
    bool operator==(const NoteCommand &) const = default;
};

// "take a note: buy milk", "please jot down that the meeting moved", "note down groceries: eggs"
// (a colon close to the start splits title from body), anywhere in the text.
std::optional<NoteCommand> parseNoteCommand(const QString &text);
// The music asked for by "play some jazz" or "play music"; nothing for "play with me".
std::optional<QString> parsePlayMusicCommand(const QString &text);
// The application named by "open Safari" or "launch visual studio code", in the message's
// casing; a name of several words only when it is a known one.
std::optional<QString> parseOpenAppCommand(const QString &text);
// The query of "search the web for ..." or "google ...", in the message's casing.
std::optional<QString> parseWebSearchCommand(const QString &text);
// Whether the message asks for nothing but a new chat: "start a new chat", "new conversation
// please", "let's start over".
bool asksForNewChat(const QString &text);

// ---- Action tags in the model's reply (NaliaToolsActionTags.cpp) ----

// The "[Action: name | argument | ...]" tags of a finished reply: the reply without them (and
// without an unfinished one at its end), trimmed, and the actions they ask for in the order
// they stand, each name lower-cased and each part trimmed. A reply acts at most
// `maxActionsPerReply` times, and a tag that repeats an earlier one adds nothing.
struct ActionTags {
    QString cleaned;
    QList<QStringList> actions;
};
constexpr qsizetype maxActionsPerReply = 5;
ActionTags takeActionTags(const QString &text);

// Performs the actions of the tags one after another, each finishing before the next starts;
// unknown actions and tags missing an argument do nothing. Stops when a centre goes away.
QCoro::Task<> performActionTags(QList<QStringList> actions, MusicCenter &music, NotesCenter &notes,
                                MacTaskCenter &macTasks);

// ---- Live weather (NaliaToolsWeather.cpp) ----

// Live weather for questions about it: the place named in the message (or, failing that, the
// place of the user's internet connection), the current conditions and a two-day forecast
// from Open-Meteo, told in one English sentence. Nothing is cached; each report asks afresh.

// Whether the message asks about the weather.
bool wantsWeather(const QString &text);

// The report sentence, or nothing on any failure (a service that does not answer within
// 8 seconds, an unreadable answer, no coordinates).
QCoro::Task<std::optional<QString>> weatherReport(QString text);

// The place a message names after "in", "at" or "for", without trailing time words;
// nothing when it names none or only "the", "my area" or "here".
std::optional<QString> weatherPlace(const QString &text);

// The forecast request for a place.
QUrl forecastUrl(double latitude, double longitude);

// Words for a WMO weather code.
QString describe(int code);

} // namespace NaliaTools
