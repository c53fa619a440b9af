pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nalia

// The main window's frame: menus, toolbar, the two columns the companion's views live in, the
// achievement banner, the credential sheet and the automation notice; as the mini floating
// window, the mini window's content alone. Menus, tiles and side panels open the settings
// window through here.
ApplicationWindow {
    id: window

    required property MainWindowModel frame
    required property AppCommands commands
    required property NaliaMainView view
    required property ArcadeSidebar sidebar

    objectName: "mainWindow"
    title: frame.title
    width: 1100
    height: 760
    minimumWidth: 820
    minimumHeight: 600
    visible: true
    color: Theme.window
    // Menus, the menu bar and the notice follow the light or dark appearance too.
    palette.window: Theme.window
    palette.windowText: Theme.ink
    palette.base: Theme.paletteBase
    palette.text: Theme.ink
    palette.button: Theme.paletteButton
    palette.buttonText: Theme.ink
    palette.highlight: Theme.gold
    palette.highlightedText: Theme.inkOnGold

    // Set once the window has drawn its first frame: what it need not show at once is made
    // after that.
    property bool drawn: false

    onVisibleChanged: if (visible) frame.appeared()
    Component.onCompleted: if (visible) frame.appeared()

    Binding {
        target: Theme
        property: "light"
        value: window.frame.light
    }
    Binding {
        target: Theme
        property: "reduceMotion"
        value: MotionPreference.reduceMotion
    }
    Binding {
        target: Theme
        property: "glass"
        value: window.frame.glass
    }
    Connections {
        target: window
        enabled: !window.drawn
        function onFrameSwapped() {
            window.drawn = true
        }
    }
    Connections {
        target: window.frame
        function onFocusInputRequested() {
            stageArea.inputBar.focusField()
        }
        function onSettingsRequested() {
            SettingsWindowHost.open()
        }
    }

    menuBar: MainMenuBar {
        visible: !window.frame.mini
        frame: window.frame
        commands: window.commands
    }

    header: ToolBar {
        objectName: "toolbar"
        visible: !window.frame.mini

        background: Rectangle {
            color: Theme.inkAt(0.04)
        }

        RowLayout {
            anchors.fill: parent
            anchors.rightMargin: Theme.spacingMedium
            spacing: Theme.spacingSmall

            Item {
                Layout.fillWidth: true
            }
            ToolbarButton {
                objectName: "chatsButton"
                symbol: window.frame.chatsSymbol
                title: "Chats"
                help: AppShortcuts.hint("Open Chats & Conversation History", AppShortcuts.SearchHistory)
                onClicked: window.frame.openChats()
            }
            ToolbarButton {
                objectName: "newChatButton"
                symbol: "plus.bubble"
                title: "New Chat"
                help: AppShortcuts.hint("Start a New Chat", AppShortcuts.NewChat)
                onClicked: window.frame.newChat()
            }
            ToolbarButton {
                objectName: "charactersButton"
                symbol: "person.2.crop.square.stack.fill"
                title: "Characters"
                help: "Choose Character Companion"
                onClicked: window.frame.toggleCharacters()
            }
            ToolbarButton {
                objectName: "liveButton"
                symbol: window.frame.liveSymbol
                title: window.frame.liveTitle
                help: window.frame.liveHelp
                onClicked: window.frame.toggleLive()
            }
        }
    }

    RowLayout {
        anchors.fill: parent
        visible: !window.frame.mini
        spacing: 0

        // The sidebar is made while it shows; its typed note lives in its model.
        Repeater {
            model: window.frame.sidebarShown ? 1 : 0

            delegate: SidebarColumn {
                objectName: "sidebarColumn"
                Layout.fillHeight: true
                Layout.minimumWidth: 260
                Layout.preferredWidth: 290
                Layout.maximumWidth: 340
                sidebar: window.sidebar
                view: window.view
            }
        }
        StageArea {
            id: stageArea

            objectName: "stageColumn"
            Layout.fillWidth: true
            Layout.minimumWidth: stageArea.narrowest
            Layout.fillHeight: true
            view: window.view
            drawn: window.drawn
        }
    }

    // The mini window's content, made afresh each time the window becomes the mini window. It is
    // made by its address, so that the window does not wait at start for the types of the mini
    // window's views.
    Loader {
        id: miniContent

        function follow() {
            if (window.frame.mini)
                setSource("qrc:/Nalia/MiniWindowContent.qml",
                          {objectName: "miniContent", staged: !window.frame.greets})
            else
                setSource("")
        }

        anchors.fill: parent
        Component.onCompleted: follow()

        Connections {
            target: window.frame
            function onMiniChanged() {
                miniContent.follow()
            }
        }
    }
    Binding {
        target: miniContent.item
        property: "staged"
        value: !window.frame.greets
        when: miniContent.item !== null
    }

    Rectangle {
        objectName: "achievementBanner"
        // The banner belongs to the stage column.
        visible: opacity > 0 && !window.frame.mini
        opacity: window.frame.achievementShown ? 1 : 0
        // Centred on the stage column, over everything on it, clear of its dock.
        x: stageArea.x + (stageArea.width - width) / 2
        y: window.frame.achievementShown ? stageArea.y + stageArea.overlayTop(width) : -height
        width: banner.implicitWidth + 32
        height: banner.implicitHeight + 24
        radius: Theme.radiusLarge
        color: Theme.bannerFill
        border.width: 1
        border.color: Theme.inkAt(0.08)

        Behavior on y {
            Spring {
                response: 0.45
                damping: 0.7
                reduced: Theme.reduceMotion
            }
        }
        Behavior on opacity {
            NumberAnimation {
                duration: Theme.easeOut
                easing.type: Easing.OutQuad
            }
        }

        AchievementCard {
            id: banner

            anchors.centerIn: parent
            symbol: window.frame.achievementSymbol
            title: window.frame.achievementTitle
            subtitle: window.frame.achievementSubtitle
        }
        Gloss {
            anchors.fill: parent
            radius: Theme.radiusLarge
        }
    }

    // The mini window's content shows the sheet itself.
    AICredentialSheetHost {
        objectName: "windowSheet"
        active: !window.frame.mini && NaliaController.showCredentials
        controller: NaliaController
    }

    // Made only when the desktop has refused the companion control of an application.
    Instantiator {
        model: window.frame.automationAlertShown ? 1 : 0

        delegate: Dialog {
            id: automationAlert

            objectName: "automationAlert"
            parent: window.contentItem
            anchors.centerIn: parent
            width: 420
            modal: true
            visible: true
            title: window.frame.automationAlertTitle
            closePolicy: Popup.CloseOnEscape
            onClosed: window.frame.dismissAutomationAlert()

            contentItem: Text {
                text: window.frame.automationAlertMessage
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.ink
            }
            footer: RowLayout {
                spacing: Theme.spacing

                Item {
                    Layout.fillWidth: true
                }
                Button {
                    text: "Open Automation Settings"
                    onClicked: window.frame.openAutomationSettings()
                }
                Button {
                    text: "Not Now"
                    onClicked: automationAlert.close()
                }
            }
        }
    }
}
