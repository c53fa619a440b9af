pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Nalia

// The main window's menus. Every item is one of the application's commands; its shortcut,
// taken from the app's shortcut table, works with the menus closed. The actions, and so their
// shortcuts, exist from the first frame; a menu makes its items when it first opens, so that
// the window does not wait for items nobody has looked at yet.
MenuBar {
    id: bar

    required property MainWindowModel frame
    required property AppCommands commands

    // A menu of actions, null standing for a separator; each item shows its keys.
    component ActionMenu: Menu {
        id: menu

        property list<Action> entries

        delegate: Component {
            NaliaMenuItem {
                keysText: action ? AppShortcuts.keysText(action.shortcut) : ""
            }
        }

        onAboutToShow: {
            if (count > 0)
                return;
            for (let i = 0; i < entries.length; ++i) {
                if (entries[i])
                    addAction(entries[i]);
                else
                    addItem(separator.createObject(menu.contentItem) as MenuSeparator);
            }
        }
    }

    Component {
        id: separator

        MenuSeparator {}
    }

    ActionMenu {
        title: "&File"
        entries: [newChat, notesStudio, commandCenter, null, settings, quit]
    }
    ActionMenu {
        title: "&View"
        entries: [sidebarShown]
    }
    ActionMenu {
        title: "&Nalia"
        entries: [wakeWord, live, pushToTalk, stopTalking, null, music, nextTrack, saveReply, null,
            replay, copyReply, searchHistory, null, mini, stageMode]
    }

    Action {
        id: newChat

        text: "New Chat"
        shortcut: AppShortcuts.sequence(AppShortcuts.NewChat)
        onTriggered: bar.commands.newChat()
    }
    Action {
        id: notesStudio

        text: "Open Notes Studio"
        shortcut: AppShortcuts.sequence(AppShortcuts.NotesStudio)
        onTriggered: bar.commands.toggleNotesPanel()
    }
    Action {
        id: commandCenter

        text: PlatformWords.said("Open Mac Command Center")
        shortcut: AppShortcuts.sequence(AppShortcuts.CommandCenter)
        onTriggered: bar.commands.toggleTasksPanel()
    }
    Action {
        id: settings

        text: "Settings…"
        shortcut: AppShortcuts.sequence(AppShortcuts.Settings)
        onTriggered: bar.frame.openSettings()
    }
    Action {
        id: quit

        text: "Quit Nalia"
        shortcut: AppShortcuts.sequence(AppShortcuts.Quit)
        onTriggered: bar.commands.quit()
    }
    Action {
        id: sidebarShown

        text: bar.frame.sidebarShown ? "Hide Sidebar" : "Show Sidebar"
        shortcut: AppShortcuts.sequence(AppShortcuts.Sidebar)
        onTriggered: bar.frame.sidebarShown = !bar.frame.sidebarShown
    }
    Action {
        id: wakeWord

        text: bar.commands.wakeWordMenuTitle
        shortcut: AppShortcuts.sequence(AppShortcuts.WakeWord)
        onTriggered: bar.commands.toggleWakeWord()
    }
    Action {
        id: live

        text: bar.commands.liveMenuTitle
        shortcut: AppShortcuts.sequence(AppShortcuts.Live)
        onTriggered: bar.commands.toggleLive()
    }
    Action {
        id: pushToTalk

        text: "Push to Talk"
        shortcut: AppShortcuts.sequence(AppShortcuts.PushToTalk)
        onTriggered: bar.commands.pushToTalk()
    }
    Action {
        id: stopTalking

        text: "Stop Talking"
        shortcut: AppShortcuts.sequence(AppShortcuts.StopTalking)
        onTriggered: bar.commands.stopTalking()
    }
    Action {
        id: music

        text: bar.commands.musicMenuTitle
        shortcut: AppShortcuts.sequence(AppShortcuts.Music)
        onTriggered: bar.commands.toggleMusic()
    }
    Action {
        id: nextTrack

        text: "Next Music Track"
        shortcut: AppShortcuts.sequence(AppShortcuts.NextTrack)
        onTriggered: bar.commands.nextTrack()
    }
    Action {
        id: saveReply

        text: "Save Last Reply as Note"
        shortcut: AppShortcuts.sequence(AppShortcuts.SaveReply)
        onTriggered: bar.commands.saveLastReply()
    }
    Action {
        id: replay

        text: "Replay Last Reply"
        shortcut: AppShortcuts.sequence(AppShortcuts.Replay)
        onTriggered: bar.commands.replayLastReply()
    }
    Action {
        id: copyReply

        text: "Copy Last Reply"
        shortcut: AppShortcuts.sequence(AppShortcuts.CopyReply)
        onTriggered: bar.commands.copyLastReply()
    }
    Action {
        id: searchHistory

        text: "Search History"
        shortcut: AppShortcuts.sequence(AppShortcuts.SearchHistory)
        onTriggered: bar.commands.searchHistory()
    }
    Action {
        id: mini

        text: bar.commands.miniTitle
        shortcut: AppShortcuts.sequence(AppShortcuts.Mini)
        onTriggered: bar.commands.toggleMini()
    }
    Action {
        id: stageMode

        text: "Toggle Wide / Close-up"
        shortcut: AppShortcuts.sequence(AppShortcuts.StageMode)
        onTriggered: bar.commands.toggleStageMode()
    }
}
