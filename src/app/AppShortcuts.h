#pragma once

#include <QKeySequence>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The keyboard shortcuts of the app's commands, in one table: the menus take their keys from
// here, and the settings' legend lists them from here, so the two always agree.
class AppShortcuts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Command {
        NewChat,
        NotesStudio,
        CommandCenter,
        Settings,
        Quit,
        Sidebar,
        WakeWord,
        Live,
        PushToTalk,
        StopTalking,
        Music,
        NextTrack,
        SaveReply,
        Replay,
        CopyReply,
        SearchHistory,
        Mini,
        StageMode,
    };
    Q_ENUM(Command)

    using QObject::QObject;

    static QKeySequence keys(Command command);
    // The keys as the desktop writes them ("Ctrl+Shift+N"); what a menu item's shortcut takes.
    Q_INVOKABLE static QString text(Command command);
};
