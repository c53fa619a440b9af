/*
 * Compares the AppleScript text that exportNote builds for the Notes application; the script is
 * never run. The first test pins the whole script, the second only the part that holds title and
 * body.
 */
#include "automation/applescript/NotesScripts.h"

#include <gtest/gtest.h>

TEST(NotesScripts, ExportScriptMakesANoteInTheNotesFolder) {
    EXPECT_EQ(NotesScripts::exportNote("Groceries", "oat milk"),
              QString("tell application \"Notes\"\n"
                      "    make new note at folder \"Notes\" with properties {body:\"<h1>Groceries"
                      "</h1><p>oat milk</p><p><small><i>Captured by Nalia on macOS</i></small>"
                      "</p>\"}\n"
                      "end tell"));
}

// The text passes through two layers. As HTML, its "&", "<" and ">" become entities and line
// breaks in the body become break elements; as an AppleScript string, its quotes and backslashes
// get a backslash in front. Without the second layer, the quote in the last case would end the
// string and the rest would be read as script.
TEST(NotesScripts, NoteTextStaysInsideTheStringAndOutOfTheMarkup) {
    const QList<std::tuple<QString, QString, QString>> cases = {
        // title, body, what the script holds for them
        {"Say \"hi\"", "x", "<h1>Say \\\"hi\\\"</h1><p>x</p>"},
        {"back\\slash", "x", "<h1>back\\\\slash</h1><p>x</p>"},
        {"t", "one\ntwo\nthree", "<p>one<br>two<br>three</p>"},
        {"<b>bold</b>", "a & b <script>",
         "<h1>&lt;b&gt;bold&lt;/b&gt;</h1><p>a &amp; b &lt;script&gt;</p>"},
        {"quote \" then end", "\"} & do shell script \"rm",
         "<p>\\\"} &amp; do shell script \\\"rm</p>"},
    };
    for (const auto &[title, body, expected] : cases) {
        SCOPED_TRACE(title.toStdString());
        EXPECT_TRUE(NotesScripts::exportNote(title, body).contains(expected))
            << NotesScripts::exportNote(title, body).toStdString();
    }
}
