/*
 * Holds the key combination of each command in one table and gives its display text from the same
 * entry, so the two cannot disagree.
 */
#include "app/AppShortcuts.h"

// On macOS, Qt by default takes Qt::CTRL as the Command key and Qt::ALT as Option, so NewChat is
// Command-N there and Ctrl+N elsewhere.
QKeySequence AppShortcuts::keys(Command command) {
    switch (command) {
    case NewChat:
        return QKeySequence(Qt::CTRL | Qt::Key_N);
    case NotesStudio:
        return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N);
    case CommandCenter:
        return QKeySequence(Qt::CTRL | Qt::Key_T);
    case Settings:
        return QKeySequence(Qt::CTRL | Qt::Key_Comma);
    case Quit:
        return QKeySequence(Qt::CTRL | Qt::Key_Q);
    case Sidebar:
        return QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S);
    case WakeWord:
        return QKeySequence(Qt::CTRL | Qt::Key_K);
    case Live:
        return QKeySequence(Qt::CTRL | Qt::Key_L);
    case PushToTalk:
        return QKeySequence(Qt::ALT | Qt::Key_Space);
    case StopTalking:
        return QKeySequence(Qt::CTRL | Qt::Key_Period);
    case Music:
        return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P);
    case NextTrack:
        return QKeySequence(Qt::CTRL | Qt::Key_BracketRight);
    case SaveReply:
        return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    case Replay:
        return QKeySequence(Qt::CTRL | Qt::Key_R);
    case CopyReply:
        return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C);
    case SearchHistory:
        return QKeySequence(Qt::CTRL | Qt::Key_F);
    case Mini:
        return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M);
    case StageMode:
        return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W);
    }
    // Reached only by a value that has no case above; an empty sequence means no shortcut.
    return {};
}

// NativeText follows the platform's spelling: NotesStudio reads "Ctrl+Shift+N" on Windows, but
// appears as modifier symbols on macOS.
QString AppShortcuts::text(Command command) {
    return keys(command).toString(QKeySequence::NativeText);
}
