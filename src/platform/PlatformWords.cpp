/*
 * Rewords a text for the desktop that carries it out: unchanged for a macOS host, and for any
 * other passed row by row through one table of patterns and replacements. The one-argument forms
 * convert their input if needed, take the host fixed at build time and hand over to the
 * two-argument form, which does the work. Each row is applied to the result of the rows before it,
 * so the order of the table is part of its meaning.
 */
#include "platform/PlatformWords.h"

#include <QList>
#include <QRegularExpression>

namespace {

// A Mac wording and what the Linux host says instead. The first row that matches a place wins,
// so a phrase whose words need an article or a case of their own stands before the bare word.
struct WordRow {
    // Matching is case-sensitive and finds every place in the text. "^" and "$" hold at the ends
    // of the whole text, which lets a row treat a label that starts with the word differently from
    // the word inside a sentence.
    QRegularExpression mac;
    // "\1" puts back what the pattern's first group caught, so "your Mac" becomes "your computer"
    // and keeps its own pronoun.
    QString linux;
};

// The rows from narrow to general. A new phrase has to stand above each row that matches part of
// it, or that row rewrites the words first and the phrase is no longer found; its replacement must
// not contain words that a later row would change again.
const QList<WordRow> &wordTable() {
    // Built once, at the first call, so the patterns are not constructed again for every text.
    static const QList<WordRow> table = {
        // The system voice is espeak-ng; Linux has no premium voices to download.
        {QRegularExpression(QStringLiteral(
             "For a better Mac fallback, download a Premium voice in System Settings ▸ "
             "Accessibility ▸ Spoken Content ▸ System Voice ▸ Manage Voices\\.")),
         QStringLiteral("For a better fallback, install the offline Kokoro voice the README "
                        "describes.")},
        {QRegularExpression(QStringLiteral("Mac system voice")), QStringLiteral("System voice")},
        {QRegularExpression(QStringLiteral("→ Mac$")), QStringLiteral("→ System voice")},
        {QRegularExpression(QStringLiteral("\\bMac voice")), QStringLiteral("system voice")},

        // Music: the MPRIS player plays, the catalog opens in the browser.
        {QRegularExpression(QStringLiteral(
             "so I opened it in the Apple Music catalog in the Music app — it's ready; one click "
             "on Play starts it \\(Apple doesn't let apps auto-start catalog songs that aren't "
             "in the library\\)\\.")),
         QStringLiteral("so I opened its page in the music catalog in the browser (catalog songs "
                        "that aren't in the library can't be started for the user).")},
        {QRegularExpression(QStringLiteral("^' in the Music app\\.$")),
         QStringLiteral("' in the browser.")},
        {QRegularExpression(QStringLiteral("an Apple Music search")),
         QStringLiteral("a music catalog search")},
        {QRegularExpression(QStringLiteral("user's Apple Music library")),
         QStringLiteral("user's music library")},
        {QRegularExpression(QStringLiteral("Apple Music catalog")),
         QStringLiteral("music catalog")},
        {QRegularExpression(QStringLiteral("Apple Music app")), QStringLiteral("media player")},
        {QRegularExpression(QStringLiteral("Apple Music playback")),
         QStringLiteral("the media player's playback")},
        {QRegularExpression(QStringLiteral("Apple Music's")), QStringLiteral("the media player's")},
        {QRegularExpression(QStringLiteral("^Apple Music$")), QStringLiteral("Media player")},
        {QRegularExpression(QStringLiteral("^Apple Music")), QStringLiteral("The media player")},
        {QRegularExpression(QStringLiteral("Apple Music")), QStringLiteral("the media player")},

        // Notes: a folder of Markdown files under Documents.
        {QRegularExpression(QStringLiteral("syncs to Mac\\b")),
         QStringLiteral("syncs to the Notes folder")},
        {QRegularExpression(QStringLiteral("most recent Apple Notes")),
         QStringLiteral("most recent notes in the Notes folder")},
        {QRegularExpression(QStringLiteral("\\ban Apple Note\\b")),
         QStringLiteral("a note in the Notes folder")},
        {QRegularExpression(QStringLiteral("\\bApple Note\\b")), QStringLiteral("note")},
        {QRegularExpression(QStringLiteral("^Apple Notes")), QStringLiteral("Notes folder")},
        {QRegularExpression(QStringLiteral("(macOS )?Apple Notes")),
         QStringLiteral("the Notes folder")},

        // Pages open in the default browser; folders in the file manager.
        {QRegularExpression(QStringLiteral("^Safari\\b")), QStringLiteral("Browser")},
        {QRegularExpression(QStringLiteral("\\b([Oo]pen) Safari\\b(?! tabs)")),
         QStringLiteral("\\1 browser")},
        {QRegularExpression(QStringLiteral("Safari's")), QStringLiteral("the browser's")},
        {QRegularExpression(QStringLiteral("Safari tabs")), QStringLiteral("browser tabs")},
        {QRegularExpression(QStringLiteral("\\bSafari\\b")), QStringLiteral("the browser")},
        {QRegularExpression(QStringLiteral("\\bFinder\\b")), QStringLiteral("Files")},
        {QRegularExpression(QStringLiteral("System Settings")), QStringLiteral("Settings")},
        {QRegularExpression(QStringLiteral("AppleScript error")),
         QStringLiteral("Desktop action failed")},

        // The machine itself.
        {QRegularExpression(QStringLiteral("macOS Apps")), QStringLiteral("Desktop Apps")},
        {QRegularExpression(QStringLiteral("\\bmacOS\\b")), QStringLiteral("desktop")},
        {QRegularExpression(QStringLiteral("\\b(this|your|my) Mac\\b")),
         QStringLiteral("\\1 computer")},
        {QRegularExpression(QStringLiteral("\\bon Mac\\b")), QStringLiteral("on this computer")},
        {QRegularExpression(QStringLiteral("\\bthe Mac's")), QStringLiteral("the computer's")},
        {QRegularExpression(QStringLiteral("\\bMac (system|output)")), QStringLiteral("\\1")},
        {QRegularExpression(QStringLiteral("^Mac\\b|\\bMac(?= [A-Z])")),
         QStringLiteral("Computer")},
        {QRegularExpression(QStringLiteral("\\bMac\\b")), QStringLiteral("desktop")},
    };
    return table;
}

} // namespace

// Decided by the preprocessor, not at run time; a build for any system other than macOS answers
// Linux.
PlatformWords::Host PlatformWords::host() {
#ifdef Q_OS_MACOS
    return Host::MacOS;
#else
    return Host::Linux;
#endif
}

QString PlatformWords::said(const QString &macText) {
    return said(macText, host());
}

// Literals go through UTF-8 decoding because wordings hold characters such as "→" and "▸", which
// the patterns must meet as single characters.
QString PlatformWords::said(const char *macText) {
    return said(QString::fromUtf8(macText), host());
}

// Taking the host as an argument makes either wording available on every build.
QString PlatformWords::said(const QString &macText, Host host) {
    if (host == Host::MacOS)
        return macText;
    // The replacements work in place, so they run on a copy and the caller's text stays as it was.
    QString text = macText;
    // No row ends the loop, so one text can be changed by several. "Open Apple Notes on this Mac"
    // first becomes "Open the Notes folder on this Mac", then "Open the Notes folder on this
    // computer"; the bare "Mac" row at the end finds nothing left.
    for (const WordRow &row : wordTable())
        text.replace(row.mac, row.linux);
    return text;
}
