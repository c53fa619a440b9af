/*
 * Keeps the app's shortcuts in one table from command to key sequence, with two legends that name
 * commands instead of keys. Display texts, hints and the portable strings all look their keys up
 * through keys(), so a changed binding shows up everywhere at once. The tables are built on first
 * use and then shared as constants.
 */
#include "ui/AppShortcuts.h"

#include <algorithm>

namespace {

#ifdef Q_OS_MACOS
// Option-Space, which the Mac leaves to the program.
constexpr QKeyCombination talkAnywhere = Qt::ALT | Qt::Key_Space;
#else
// Linux desktops keep Alt+Space for the window menu or the launcher (GNOME, KDE, Openbox) and
// input methods take Ctrl+Space or Super+Space; Ctrl+Shift+Space is left to the program.
constexpr QKeyCombination talkAnywhere = Qt::CTRL | Qt::SHIFT | Qt::Key_Space;
#endif

} // namespace

// Qt swaps the modifiers on the Mac, where Qt::CTRL means the Command key, so a single table
// serves both platforms; only talkAnywhere is chosen per platform. Each command has one row, as
// keys() stops at the first match. The last two rows take their keys from shared constants and are
// the only ones marked false.
const QList<AppShortcuts::Binding> &AppShortcuts::bindings() {
    static const QList<Binding> table = {
        {NewChat, QKeySequence(Qt::CTRL | Qt::Key_N), true},
        {NotesStudio, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N), true},
        {CommandCenter, QKeySequence(Qt::CTRL | Qt::Key_T), true},
        {Settings, QKeySequence(Qt::CTRL | Qt::Key_Comma), true},
        {Quit, QKeySequence(Qt::CTRL | Qt::Key_Q), true},
        {Sidebar, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S), true},
        {WakeWord, QKeySequence(Qt::CTRL | Qt::Key_K), true},
        {Live, QKeySequence(Qt::CTRL | Qt::Key_L), true},
        {PushToTalk, QKeySequence(talkAnywhere), true},
        {StopTalking, QKeySequence(Qt::CTRL | Qt::Key_Period), true},
        {Music, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), true},
        {NextTrack, QKeySequence(Qt::CTRL | Qt::Key_BracketRight), true},
        {SaveReply, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), true},
        {Replay, QKeySequence(Qt::CTRL | Qt::Key_R), true},
        {CopyReply, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), true},
        {SearchHistory, QKeySequence(Qt::CTRL | Qt::Key_F), true},
        {Mini, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M), true},
        {StageMode, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W), true},
        {TalkKey, QKeySequence(pushToTalkKey), false},
        {EscapeKey, QKeySequence(stopKey), false},
    };
    return table;
}

// Rows of one section must stay next to each other, because ShortcutLegend starts a new section
// whenever the title changes. A row may name several commands, whose keys are then joined by "or".
// The "%1" in the wake-word row is a placeholder that ShortcutLegend fills in; a reader that skips
// this step would show it as it is.
const QList<AppShortcuts::WindowRow> &AppShortcuts::windowLegend() {
    static const QString talking = QStringLiteral("Talking");
    static const QString window = QStringLiteral("Window");
    static const QString music = QStringLiteral("Music & Notes");
    static const QList<WindowRow> legend = {
        {talking, QStringLiteral("Push to talk"), {TalkKey, PushToTalk}},
        {talking, QStringLiteral("Live conversation"), {Live}},
        {talking, QStringLiteral("“Hey %1” wake word"), {WakeWord}},
        {talking, QStringLiteral("Stop talking"), {StopTalking, EscapeKey}},
        {talking, QStringLiteral("Replay last reply"), {Replay}},
        {window, QStringLiteral("New chat"), {NewChat}},
        {window, QStringLiteral("Search history"), {SearchHistory}},
        {window, QStringLiteral("Notes Studio"), {NotesStudio}},
        {window, QStringLiteral("Command Center"), {CommandCenter}},
        {window, QStringLiteral("Sidebar"), {Sidebar}},
        {window, QStringLiteral("Wide / Close-up"), {StageMode}},
        {window, QStringLiteral("Mini window"), {Mini}},
        {window, QStringLiteral("Settings"), {Settings}},
        {music, QStringLiteral("Play / pause music"), {Music}},
        {music, QStringLiteral("Next track"), {NextTrack}},
        {music, QStringLiteral("Save reply as note"), {SaveReply}},
        {music, QStringLiteral("Copy last reply"), {CopyReply}},
    };
    return legend;
}

// A row here holds a single command, so push to talk takes two rows, one for each of its keys,
// where the window legend has one.
const QList<AppShortcuts::PanelRow> &AppShortcuts::panelLegend() {
    static const QList<PanelRow> legend = {
        {TalkKey, QStringLiteral("Push to talk (when not typing)")},
        {PushToTalk, QStringLiteral("Push to talk (anywhere)")},
        {Live, QStringLiteral("Live hands-free mode")},
        {EscapeKey, QStringLiteral("Stop her talking / close panel")},
        {NewChat, QStringLiteral("New chat")},
        {SearchHistory, QStringLiteral("Search history")},
        {Settings, QStringLiteral("Settings")},
        {Mini, QStringLiteral("Mini floating window")},
        {Replay, QStringLiteral("Replay last reply")},
        {CopyReply, QStringLiteral("Copy last reply")},
        {StageMode, QStringLiteral("Wide / close-up")},
    };
    return legend;
}

// A command without a binding gives an empty sequence, and text() and sequence() then return an
// empty string.
QKeySequence AppShortcuts::keys(Command command) {
    const QList<Binding> &table = bindings();
    const auto found = std::find_if(table.begin(), table.end(), [command](const Binding &row) {
        return row.command == command;
    });
    return found == table.end() ? QKeySequence() : found->keys;
}

// Native text is for display only, as it differs by platform: the binding for NewChat reads
// "Ctrl+N" on Linux and uses the Command symbol on the Mac.
QString AppShortcuts::text(Command command) {
    return keys(command).toString(QKeySequence::NativeText);
}

// Both values go into one arg() call, which replaces the markers in a single pass; with chained
// calls a "%1" or "%2" inside the action text could be replaced as well. "New chat" with NewChat
// gives "New chat (Ctrl+N)" on Linux.
QString AppShortcuts::hint(const QString &action, Command command) {
    return QStringLiteral("%1 (%2)").arg(action, text(command));
}

// Names both ways to talk: TalkKey, which is for when the user is not typing, and the PushToTalk
// combination. The keys are looked up, so the hint follows the table and the platform.
QString AppShortcuts::talkHint() {
    return QStringLiteral("Push to talk (%1 when not typing, or %2)")
        .arg(text(TalkKey), text(PushToTalk));
}

// Portable text is the same on every platform ("Ctrl+N" on the Mac too), so it can be parsed back
// into the same keys, as keysText() does.
QString AppShortcuts::sequence(Command command) {
    return keys(command).toString(QKeySequence::PortableText);
}

// Must parse with the format sequence() writes: reading portable text as native would go wrong on
// the Mac, where the modifiers are written differently.
QString AppShortcuts::keysText(const QString &sequence) {
    return QKeySequence(sequence, QKeySequence::PortableText).toString(QKeySequence::NativeText);
}
