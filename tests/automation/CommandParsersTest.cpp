/*
 * Feeds fixed sentences to the command parsers in NaliaTools and compares what they extract; no
 * command is carried out. Four tests use tables that pair a text with an optional result, where
 * std::nullopt means the text is not that command, and the last pairs its text with a plain bool.
 * The loops use EXPECT_EQ and print the input on a mismatch, so one wrong row does not hide the
 * rows after it.
 */
#include "automation/NaliaTools.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using NaliaTools::NoteCommand;

namespace {

// An aggregate, so rows can be written as brace lists. T needs an operator== because the loops
// compare whole optionals.
template <typename T>
struct Case {
    QString text;
    std::optional<T> expected;
};

} // namespace

namespace NaliaTools {
// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in NoteCommand's
// own namespace. In the unnamed namespace above it would not be found, and failures would not show
// the title and body as text.
void PrintTo(const NoteCommand &note, std::ostream *out) {
    *out << "title " << note.title.toStdString() << ", body " << note.body.toStdString();
}
} // namespace NaliaTools

TEST(CommandParsers, NotesAnywhereInTheText) {
    // Thirty-five of these make 140 UTF-16 units and must still pass as a title, so the limit has
    // to count visible characters, not QString::size().
    const QString thumbs = QStringLiteral("👍🏽"); // one character, four UTF-16 units
    // With a usable colon, the title is the text before it and the body the text after it.
    // Otherwise the body is the whole note in its own letter case, and the title is taken from its
    // start with a capital first letter.
    const QList<Case<NoteCommand>> cases = {
        {"take a note: Buy milk", NoteCommand{"Buy milk", "Buy milk"}},
        {"note down groceries: eggs, bread", NoteCommand{"groceries", "eggs, bread"}},
        {"please jot down that the meeting moved",
         NoteCommand{"The meeting moved", "the meeting moved"}},
        {"Take A Note THAT Call Mum", NoteCommand{"Call Mum", "Call Mum"}},
        {"jot down — call the bank —", NoteCommand{"Call the bank", "call the bank"}},
        {"make a note: Shopping:", NoteCommand{"Shopping", "Shopping"}},
        // A colon counts as the end of a title only with fewer than 36 characters before it.
        {"take a note: this title is far too long to be one: body",
         NoteCommand{"This title is far too long", "this title is far too long to be one: body"}},
        {"take a note: " + thumbs.repeated(35) + ": body",
         NoteCommand{thumbs.repeated(35), "body"}},
        {"take a note", std::nullopt},
        {"take a note:  - ", std::nullopt},
        {"notes are nice", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NaliaTools::parseNoteCommand(c.text), c.expected) << c.text.toStdString();
}

TEST(CommandParsers, MusicRequests) {
    // Generic requests come back in lower case ("some music"), while a named title keeps its case
    // ("Jazz"). "a game" is refused in any letter case and even with more words after it.
    const QList<Case<QString>> cases = {
        {"play music", "music"},
        {" Play Some Music ", "some music"},
        {"start music", "start music"},
        {"play lo-fi", "lo-fi"},
        {"play some Jazz!", "Jazz"},
        {"play song Bohemian Rhapsody.", "Bohemian Rhapsody"},
        {"play music by Queen", "by Queen"},
        {"play with me", std::nullopt},
        {"play a game", std::nullopt},
        {"play A Game of Thrones theme", std::nullopt},
        {"play ?!", std::nullopt},
        {"display music", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NaliaTools::parsePlayMusicCommand(c.text), c.expected) << c.text.toStdString();
}

TEST(CommandParsers, ApplicationNames) {
    // The verb must start the text, which rules out "reopen safari". "launch app" yields "app"
    // because the longer prefix needs a space and a name after it.
    const QList<Case<QString>> cases = {
        {"open Safari", "Safari"},
        {"open Safari.", "Safari"},
        {"open google chrome", "google chrome"},
        {"Launch Visual Studio Code.", "Visual Studio Code"},
        {"open application Terminal", "Terminal"},
        {"open app store", "store"}, // "open app " comes before "open "
        {"open the door", std::nullopt},
        {"launch app", "app"},
        {"open", std::nullopt},
        {"reopen safari", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NaliaTools::parseOpenAppCommand(c.text), c.expected) << c.text.toStdString();
}

TEST(CommandParsers, WebSearchQueries) {
    // Punctuation is stripped from both ends of the query, including the non-ASCII "¿", but the
    // dot inside "6.4" stays.
    const QList<Case<QString>> cases = {
        {"search for cheap flights?", "cheap flights"},
        {"Search Google for Qt 6.4 docs", "Qt 6.4 docs"},
        {"search the web for ¿qué?", "qué"},
        {"google", std::nullopt},
        {"google ...", std::nullopt},
        {"research for me", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NaliaTools::parseWebSearchCommand(c.text), c.expected) << c.text.toStdString();
}

TEST(CommandParsers, NewChatOnlyWhenTheWholeMessageAsksForIt) {
    // Polite words and closing punctuation may surround the request, but any further content makes
    // it an ordinary message. Both the straight and the curly apostrophe have to be accepted.
    const QList<std::pair<QString, bool>> cases = {
        {"new chat", true},
        {"Start a new chat.", true},
        {"new conversation please", true},
        {"could you begin a fresh conversation?", true},
        {"Let's start over!", true},
        {"let’s start over", true},
        {"please open a new chat", true},
        {"start a new chat app for my team", false},
        {"what is new in chat apps", false},
        {"start over the music", false},
        {"i had a new chat with mum", false},
        {"", false},
    };
    for (const auto &[text, asks] : cases)
        EXPECT_EQ(NaliaTools::asksForNewChat(text), asks) << text.toStdString();
}
