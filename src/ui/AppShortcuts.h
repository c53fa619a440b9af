#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The app's keyboard shortcuts in one table: the menus bind their keys from here, and both
// legends (the settings window's Shortcuts tab and the settings panel's More tab) list their
// rows from here, so the menus, the window and the panel can never disagree.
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
        // The key filter's two keys: they have no menu item.
        TalkKey,
        EscapeKey,
    };
    Q_ENUM(Command)

    // The key filter's two keys, which work anywhere in a window.
    static constexpr Qt::Key pushToTalkKey = Qt::Key_Space;
    static constexpr Qt::Key stopKey = Qt::Key_Escape;

    struct Binding {
        Command command;
        QKeySequence keys;
        bool inMenu;
    };

    // A row of the settings window's legend: a command's keys, joined by "or" when it has two.
    // "%1" in the action stands for the selected character's name.
    struct WindowRow {
        QString section;
        QString action;
        QList<Command> commands;
    };

    // A row of the settings panel's legend: one key and what it does.
    struct PanelRow {
        Command command;
        QString description;
    };

    using QObject::QObject;

    static const QList<Binding> &bindings();
    static const QList<WindowRow> &windowLegend();
    static const QList<PanelRow> &panelLegend();

    static QKeySequence keys(Command command);
    // The keys as the desktop writes them ("Ctrl+Shift+N").
    static QString text(Command command);
    // A tooltip naming what a control does and the keys that do the same: "Copy reply
    // (Ctrl+Shift+C)".
    Q_INVOKABLE static QString hint(const QString &action, Command command);
    // The talk button's tooltip: both keys that start push-to-talk.
    Q_INVOKABLE static QString talkHint();
    // The keys in the portable form a menu item's shortcut takes.
    Q_INVOKABLE static QString sequence(Command command);
    // Keys in that portable form as the desktop writes them, for a menu item to show.
    Q_INVOKABLE static QString keysText(const QString &sequence);
};
