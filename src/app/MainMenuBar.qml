import QtQuick
import QtQuick.Controls
import Nalia

// The main window's menus. Every item is one of the application's commands; its shortcut,
// taken from the app's shortcut table, works with the menus closed.
MenuBar {
    id: bar

    required property MainWindowModel frame
    required property AppCommands commands

    Menu {
        title: "&File"

        Action {
            text: "New Chat"
            shortcut: AppShortcuts.sequence(AppShortcuts.NewChat)
            onTriggered: bar.commands.newChat()
        }
        Action {
            text: "Open Notes Studio"
            shortcut: AppShortcuts.sequence(AppShortcuts.NotesStudio)
            onTriggered: bar.commands.toggleNotesPanel()
        }
        Action {
            text: "Open Mac Command Center"
            shortcut: AppShortcuts.sequence(AppShortcuts.CommandCenter)
            onTriggered: bar.commands.toggleTasksPanel()
        }
        MenuSeparator {}
        Action {
            text: "Settings…"
            shortcut: AppShortcuts.sequence(AppShortcuts.Settings)
            onTriggered: bar.frame.openSettings()
        }
        Action {
            text: "Quit Nalia"
            shortcut: AppShortcuts.sequence(AppShortcuts.Quit)
            onTriggered: bar.commands.quit()
        }
    }
    Menu {
        title: "&View"

        Action {
            text: bar.frame.sidebarShown ? "Hide Sidebar" : "Show Sidebar"
            shortcut: AppShortcuts.sequence(AppShortcuts.Sidebar)
            onTriggered: bar.frame.sidebarShown = !bar.frame.sidebarShown
        }
    }
    Menu {
        title: "&Nalia"

        Action {
            text: bar.commands.wakeWordMenuTitle
            shortcut: AppShortcuts.sequence(AppShortcuts.WakeWord)
            onTriggered: bar.commands.toggleWakeWord()
        }
        Action {
            text: bar.commands.liveMenuTitle
            shortcut: AppShortcuts.sequence(AppShortcuts.Live)
            onTriggered: bar.commands.toggleLive()
        }
        Action {
            text: "Push to Talk"
            shortcut: AppShortcuts.sequence(AppShortcuts.PushToTalk)
            onTriggered: bar.commands.pushToTalk()
        }
        Action {
            text: "Stop Talking"
            shortcut: AppShortcuts.sequence(AppShortcuts.StopTalking)
            onTriggered: bar.commands.stopTalking()
        }
        MenuSeparator {}
        Action {
            text: bar.commands.musicMenuTitle
            shortcut: AppShortcuts.sequence(AppShortcuts.Music)
            onTriggered: bar.commands.toggleMusic()
        }
        Action {
            text: "Next Music Track"
            shortcut: AppShortcuts.sequence(AppShortcuts.NextTrack)
            onTriggered: bar.commands.nextTrack()
        }
        Action {
            text: "Save Last Reply as Note"
            shortcut: AppShortcuts.sequence(AppShortcuts.SaveReply)
            onTriggered: bar.commands.saveLastReply()
        }
        MenuSeparator {}
        Action {
            text: "Replay Last Reply"
            shortcut: AppShortcuts.sequence(AppShortcuts.Replay)
            onTriggered: bar.commands.replayLastReply()
        }
        Action {
            text: "Copy Last Reply"
            shortcut: AppShortcuts.sequence(AppShortcuts.CopyReply)
            onTriggered: bar.commands.copyLastReply()
        }
        Action {
            text: "Search History"
            shortcut: AppShortcuts.sequence(AppShortcuts.SearchHistory)
            onTriggered: bar.commands.searchHistory()
        }
        MenuSeparator {}
        Action {
            text: bar.commands.miniTitle
            shortcut: AppShortcuts.sequence(AppShortcuts.Mini)
            onTriggered: bar.commands.toggleMini()
        }
        Action {
            text: "Toggle Wide / Close-up"
            shortcut: AppShortcuts.sequence(AppShortcuts.StageMode)
            onTriggered: bar.commands.toggleStageMode()
        }
    }
}
