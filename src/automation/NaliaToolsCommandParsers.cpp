/*
 * Recognises commands by fixed phrases and returns their arguments as plain values; nothing is
 * performed here. Note phrases may stand anywhere in the text, while application and search
 * requests, and music requests that are not one of the fixed whole messages, must begin with a
 * listed prefix and share one helper that tries the prefixes in turn. A new chat is asked for only
 * by a message that fits one pattern from start to end. No parser depends on an earlier call of
 * another.
 */
#include "automation/NaliaTools.h"
#include "core/TextRules.h"

#include "automation/NotesCenter.h"

#include <QRegularExpression>

namespace NaliaTools {

namespace {

// Each ends in a space or a colon, so "take a note" alone names no note.
const QStringList notePhrases = {
    "take a note:",      "take a note that ",  "take a note to ", "take a note ",
    "make a note:",      "make a note that ",  "make a note to ", "make a note ",
    "write a note:",     "write a note that ", "write a note ",   "save a note:",
    "save a note that ", "save a note ",       "add a note:",     "add a note that ",
    "add a note ",       "note down:",         "note down that ", "note down ",
    "jot down:",         "jot down that ",     "jot down ",
};

// Compared with the whole message.
const QStringList genericMusicRequests = {
    "play music",   "play some music",  "start music", "put on some music",
    "nail ya song", "play chill music", "play lo-fi",  "play lofi",
};
// Longer prefixes come first: with "play " in front, "play some jazz" would give "some jazz"
// instead of "jazz".
const QStringList playPrefixes = {"play song ", "play track ", "play music ", "play some ",
                                  "play "};

const QStringList openAppPrefixes = {"open application ", "open app ", "launch app ", "launch ",
                                     "open "};
// Lower case, because the name is lower-cased before it is looked up.
const QStringList multiWordApplications = {"system settings",    "google chrome",
                                           "apple music",        "apple notes",
                                           "visual studio code", "activity monitor"};

const QStringList webSearchPrefixes = {"search google for ", "search the web for ",
                                       "search web for ", "search for ", "google "};

// A title stands before a colon only when the colon comes this early.
constexpr int titleLimit = 36;

bool isNoteRestEdge(QChar c) {
    return c.isSpace() || c == u':' || c == u'-' || c == u'\u2014';
}

// The text after the first prefix that `text` starts with (ignoring case) and for which
// `accept` takes the rest, trimmed of white space and punctuation; in the text's own casing.
template <typename Accept>
std::optional<QString> restAfterPrefix(const QString &text, const QStringList &prefixes,
                                       Accept accept) {
    const QString trimmed = text.trimmed();
    for (const QString &prefix : prefixes) {
        if (!trimmed.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        const QString rest = TextRules::trimPunctuation(trimmed.mid(prefix.size()));
        // An empty or refused rest does not end the search; the next prefix gets its turn.
        if (!rest.isEmpty() && accept(rest))
            return rest;
    }
    return std::nullopt;
}

NoteCommand splitNote(const QString &rest) {
    const qsizetype colon = rest.indexOf(u':');
    const QString before = rest.left(colon);
    // Titled when cutting the text before the colon to 35 characters leaves it unchanged:
    // "groceries: eggs" gives title "groceries" and body "eggs", while a later colon stays in the
    // body and the title is inferred.
    const bool titled =
        colon >= 0 && TextRules::leadingCharacters(before, titleLimit - 1) == before;
    if (!titled)
        return {NotesCenter::inferTitle(rest), rest};
    const QString title = before.trimmed();
    const QString body = rest.mid(colon + 1).trimmed();
    return {title, body.isEmpty() ? title : body};
}

} // namespace

std::optional<NoteCommand> parseNoteCommand(const QString &text) {
    // List order decides, not position in the text, so the forms with "that" or "to" precede the
    // bare ones: "take a note to call home" gives "call home", not "to call home".
    for (const QString &phrase : notePhrases) {
        const qsizetype found = text.indexOf(phrase, 0, Qt::CaseInsensitive);
        if (found < 0)
            continue;
        const QString rest = TextRules::trimEnds(text.mid(found + phrase.size()), isNoteRestEdge);
        if (!rest.isEmpty())
            return splitNote(rest);
    }
    return std::nullopt;
}

std::optional<QString> parsePlayMusicCommand(const QString &text) {
    const QString lower = text.toLower().trimmed();
    // These come back lower-cased and lose only "play ", so "play some music" gives "some music";
    // the prefixes below would leave just "music".
    if (genericMusicRequests.contains(lower))
        return QString(lower).remove(QStringLiteral("play "));
    return restAfterPrefix(text, playPrefixes, [](const QString &query) {
        const QString lowerQuery = query.toLower();
        return !lowerQuery.startsWith(QLatin1String("a game")) &&
               !lowerQuery.startsWith(QLatin1String("with "));
    });
}

std::optional<QString> parseOpenAppCommand(const QString &text) {
    return restAfterPrefix(text, openAppPrefixes, [](const QString &name) {
        // A single word passes without a lookup, but "open the door" is refused since "the door"
        // is no known application.
        return !name.contains(u' ') || multiWordApplications.contains(name.toLower());
    });
}

std::optional<QString> parseWebSearchCommand(const QString &text) {
    return restAfterPrefix(text, webSearchPrefixes, [](const QString &) { return true; });
}

// The whole message must be the request: "start a new chat app" is talk about something else.
bool asksForNewChat(const QString &text) {
    static const QRegularExpression request(
        QStringLiteral(R"(^(?:please )?(?:(?:can|could|would) you )?(?:let['’]?s |let us )?)"
                       R"((?:(?:start|begin|open) (?:a )?(?:new|fresh) (?:chat|conversation))"
                       R"(|new (?:chat|conversation)|start (?:over|afresh))(?: please)?$)"));
    // Punctuation, casing and repeated spaces are levelled first, so "Start a  new chat!" meets
    // the pattern as "start a new chat".
    const QString lower = TextRules::trimPunctuation(text).toLower().simplified();
    return request.match(lower).hasMatch();
}

} // namespace NaliaTools
