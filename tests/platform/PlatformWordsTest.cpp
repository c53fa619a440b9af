#include "platform/PlatformWords.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using Host = PlatformWords::Host;

const QStringList macWords = {"Mac", "macOS", "Apple", "Safari", "Finder", "⌘", "⌥"};

QString macWordIn(const QString &text) {
    for (const QString &word : macWords)
        if (text.contains(word))
            return word;
    return {};
}

// Literals that name the Mac on purpose, each with the file it stands in and why it may (by
// their beginning).
struct Exception {
    const char *file;
    const char *literal;
};
const Exception intendedMacWords[] = {
    // The macOS host's refusals: only osascript answers with a refusal number.
    {"automation/MacControl.cpp", "macOS blocked Nalia from controlling "},
    {"automation/MacControl.cpp", ". Allow it in System Settings ▸ "},
    {"automation/MacControl.cpp", ". The user must allow it in System Settings ▸ "},
    {"app/MainWindowModel.cpp", "macOS blocked the request."},
    // Application names handed to the desktop host and keys of its tables, not texts.
    {"automation/MacTaskCenter.cpp", "System Settings"},
    {"automation/MacTaskCenter.cpp", "Safari"},
    {"automation/SafariActions.h", "Safari"},
    {"panels/MacTasksModel.cpp", "Safari"},
    {"panels/MacTasksModel.cpp", "Finder"},
    {"fulllayout/MacWidgetModel.cpp", "Safari"},
    {"fulllayout/MacWidgetModel.cpp", "Finder"},
    // Stored keys and the player's source id.
    {"automation/NaliaNote.cpp", "syncedToAppleNotes"},
    {"automation/MusicCenter.cpp", "Apple Music"},
    // The weather service's agent header: no one reads it.
    {"automation/NaliaToolsWeather.cpp", "Nalia/2.0 (macOS)"},
};

bool intended(const QString &file, const QString &literal) {
    return std::any_of(std::begin(intendedMacWords), std::end(intendedMacWords),
                       [&](const Exception &exception) {
                           return file.endsWith(QString::fromUtf8(exception.file)) &&
                                  literal.startsWith(QString::fromUtf8(exception.literal));
                       });
}

// The source with comments, include lines and the insides of string literals blanked out, so
// brackets can be counted on code alone. Lengths and places stay as they were.
QString codeOnly(const QString &source) {
    static const QRegularExpression noise(
        QStringLiteral(R"(//[^\n]*|^\s*#include[^\n]*|Q_MOC_INCLUDE\([^\n]*|"(?:\\.|[^"\\\n])*")"),
        QRegularExpression::MultilineOption);
    QString code = source;
    for (const auto &match : noise.globalMatch(source)) {
        const bool literal = match.captured().startsWith(u'"');
        code.replace(match.capturedStart() + (literal ? 1 : 0),
                     match.capturedLength() - (literal ? 2 : 0),
                     QString(match.capturedLength() - (literal ? 2 : 0), u' '));
    }
    return code;
}

// True when one of the calls around `at` is a call of said(…).
bool insideSaid(const QString &code, qsizetype at) {
    int depth = 0;
    for (qsizetype i = at - 1; i >= 0; --i) {
        if (code[i] == u')')
            ++depth;
        else if (code[i] == u'(' && depth > 0)
            --depth;
        else if (code[i] == u'(' && code.left(i).endsWith(QStringLiteral("said")))
            return true;
    }
    return false;
}

struct MacLiteral {
    QString place;
    QString text;
    bool routed;
};

// Every string literal of the program that names the Mac, but for the macOS host's own
// AppleScript renderers, the table's Mac column and the intended exceptions. Pieces that the
// compiler joins ("…Apple " "Notes…") count as one literal.
QList<MacLiteral> macLiteralsInSources() {
    static const QRegularExpression literal(
        QStringLiteral(R"("(?:\\.|[^"\\\n])*"(?:\s*"(?:\\.|[^"\\\n])*")*)"));
    static const QRegularExpression piece(QStringLiteral(R"re("((?:\\.|[^"\\\n])*)")re"));
    QList<MacLiteral> found;
    QDirIterator files(QStringLiteral(NALIA_SOURCE_DIR), {"*.cpp", "*.h", "*.qml"}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        const bool ownWords = path.contains(QStringLiteral("/applescript/")) ||
                              path.endsWith(QStringLiteral("platform/PlatformWords.cpp"));
        if (ownWords || !file.open(QIODevice::ReadOnly))
            continue;
        const QString code = codeOnly(QString::fromUtf8(file.readAll()));
        file.seek(0);
        const QString source = QString::fromUtf8(file.readAll());
        for (const auto &match : literal.globalMatch(source)) {
            QString text;
            for (const auto &part : piece.globalMatch(match.captured()))
                text += part.captured(1);
            const qsizetype line = source.left(match.capturedStart()).count(u'\n') + 1;
            // Object names are ids of the views' items, not texts.
            const bool objectName =
                source.section(u'\n', line - 1, line - 1).contains(QStringLiteral("objectName"));
            if (code[match.capturedStart()] != u'"' || macWordIn(text).isEmpty() ||
                intended(path, text) || objectName)
                continue;
            found.append({path + u':' + QString::number(line), text,
                          insideSaid(code, match.capturedStart())});
        }
    }
    return found;
}

} // namespace

TEST(PlatformWords, LinuxSaysWhatItsHostDoesAndTheMacKeepsItsWords) {
    const struct {
        const char *mac;
        const char *linux;
    } cases[] = {
        {"Note saved to Apple Notes", "Note saved to the Notes folder"},
        {"Apple Notes ✓", "Notes folder ✓"},
        {"Read the content of an Apple Note matched by title.",
         "Read the content of a note in the Notes folder matched by title."},
        {" and synced to macOS Apple Notes. Confirm warmly to the user.",
         " and synced to the Notes folder. Confirm warmly to the user."},
        {"Jot a note (syncs to Mac)…", "Jot a note (syncs to the Notes folder)…"},
        {"Refresh from Apple Music", "Refresh from the media player"},
        {"Apple Music is stopped.", "The media player is stopped."},
        {"Apple Music", "Media player"},
        {"Set Apple Music's own volume.", "Set the media player's own volume."},
        {"Opened an Apple Music search for '", "Opened a music catalog search for '"},
        {"' in the Music app.", "' in the browser."},
        {"Mac Hub", "Computer Hub"},
        {"Mac", "Computer"},
        {"How’s my Mac?", "How’s my computer?"},
        {"Recent Mac Activity", "Recent Computer Activity"},
        {"Stored only on this Mac: ", "Stored only on this computer: "},
        {"Tool result: Set Mac system volume to ", "Tool result: Set system volume to "},
        {"Tool result: Paused music playback on Mac. Briefly confirm.",
         "Tool result: Paused music playback on this computer. Briefly confirm."},
        {"Set the Mac's output volume.", "Set the computer's output volume."},
        {"Thinking & running Mac tasks…", "Thinking & running desktop tasks…"},
        {"Launch macOS Apps", "Launch Desktop Apps"},
        {"Tool result: Toggled macOS appearance mode",
         "Tool result: Toggled desktop appearance mode"},
        {"Mac system voice", "System voice"},
        {"Auto: Kokoro offline → Edge neural → Mac",
         "Auto: Kokoro offline → Edge neural → System voice"},
        {"Safari", "Browser"},
        {"e.g. Play synthwave, Take a note, Open Safari…",
         "e.g. Play synthwave, Take a note, Open browser…"},
        {"Get the title and URL of Safari's current tab.",
         "Get the title and URL of the browser's current tab."},
        {"List open Safari tabs (titles and URLs).", "List open browser tabs (titles and URLs)."},
        {"Search the web in Safari.", "Search the web in the browser."},
        {"📂 Opened Finder", "📂 Opened Files"},
        // Words that only look alike stay.
        {"Machine learning on iMacs", "Machine learning on iMacs"},
    };
    for (const auto &[mac, linux] : cases) {
        const QString text = QString::fromUtf8(mac);
        EXPECT_EQ(PlatformWords::said(text, Host::Linux), QString::fromUtf8(linux)) << mac;
        EXPECT_EQ(PlatformWords::said(text, Host::MacOS), text) << mac;
    }
    EXPECT_EQ(PlatformWords::host(), Host::Linux);
}

TEST(PlatformWords, EveryTextOfTheProgramThatNamesTheMacPassesThroughTheTable) {
    const QList<MacLiteral> literals = macLiteralsInSources();
    // The scan sees texts of views, toasts, tool results and tool descriptions.
    const auto seen = [&literals](const char *text) {
        return std::any_of(literals.cbegin(), literals.cend(), [text](const MacLiteral &found) {
            return found.text == QString::fromUtf8(text);
        });
    };
    for (const char *known : {"Launch macOS Apps", "Note saved to Apple Notes", "Open Safari",
                              "Search Apple Notes by title and content."})
        EXPECT_TRUE(seen(known)) << known;
    for (const MacLiteral &found : literals) {
        EXPECT_TRUE(found.routed) << found.place.toStdString() << " does not pass \""
                                  << found.text.toStdString() << "\" through said()";
        const QString linux = PlatformWords::said(found.text, Host::Linux);
        EXPECT_EQ(macWordIn(linux), QString())
            << found.place.toStdString() << ": \"" << linux.toStdString() << '"';
    }
}
