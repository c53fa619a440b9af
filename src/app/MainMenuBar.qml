import QtQuick
import QtQuick.Controls
import Nalia

// The main window's menus. Every item is one of the application's commands; its shortcut
// works with the menus closed.
MenuBar {
    id: bar

    required property MainWindowModel frame
    required property AppCommands commands

    Menu {
        title: "&File"

        Action {
            text: "New Chat"
            shortcut: "Ctrl+N"
            onTriggered: bar.commands.newChat()
        }
        Action {
            text: "Open Notes Studio"
            shortcut: "Ctrl+Shift+N"
            onTriggered: bar.commands.toggleNotesPanel()
        }
        Action {
            text: "Open Mac Command Center"
            shortcut: "Ctrl+T"
            onTriggered: bar.commands.toggleTasksPanel()
        }
        MenuSeparator {}
        Action {
            text: "Quit Nalia"
            shortcut: "Ctrl+Q"
            onTriggered: bar.commands.quit()
        }
    }
    Menu {
        title: "&View"

        Action {
            text: bar.frame.sidebarShown ? "Hide Sidebar" : "Show Sidebar"
            shortcut: "Ctrl+Alt+S"
            onTriggered: bar.frame.sidebarShown = !bar.frame.sidebarShown
        }
    }
    Menu {
        title: "&Nalia"

        Action {
            text: bar.commands.wakeWordMenuTitle
            shortcut: "Ctrl+K"
            onTriggered: bar.commands.toggleWakeWord()
        }
        Action {
            text: bar.commands.liveMenuTitle
            shortcut: "Ctrl+L"
            onTriggered: bar.commands.toggleLive()
        }
        Action {
            text: "Push to Talk"
            shortcut: "Alt+Space"
            onTriggered: bar.commands.pushToTalk()
        }
        Action {
            text: "Stop Talking"
            shortcut: "Ctrl+."
            onTriggered: bar.commands.stopTalking()
        }
        MenuSeparator {}
        Action {
            text: bar.commands.musicMenuTitle
            shortcut: "Ctrl+Shift+P"
            onTriggered: bar.commands.toggleMusic()
        }
        Action {
            text: "Next Music Track"
            shortcut: "Ctrl+]"
            onTriggered: bar.commands.nextTrack()
        }
        Action {
            text: "Save Last Reply as Note"
            shortcut: "Ctrl+Shift+S"
            onTriggered: bar.commands.saveLastReply()
        }
        MenuSeparator {}
        Action {
            text: "Replay Last Reply"
            shortcut: "Ctrl+R"
            onTriggered: bar.commands.replayLastReply()
        }
        Action {
            text: "Copy Last Reply"
            shortcut: "Ctrl+Shift+C"
            onTriggered: bar.commands.copyLastReply()
        }
        Action {
            text: "Search History"
            shortcut: "Ctrl+F"
            onTriggered: bar.commands.searchHistory()
        }
        MenuSeparator {}
        Action {
            text: bar.commands.miniTitle
            shortcut: "Ctrl+Shift+M"
            onTriggered: bar.commands.toggleMini()
        }
        Action {
            text: "Toggle Wide / Close-up"
            shortcut: "Ctrl+Shift+W"
            onTriggered: bar.commands.toggleStageMode()
        }
    }
}
