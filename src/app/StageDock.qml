pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Nalia

// The row of capsule buttons at the stage's top right: Chats, New, Notes, Mac, Focus and Cast,
// highlighted while their panel, session or carousel is open.
Rectangle {
    id: dock

    required property NaliaMainView view

    implicitWidth: row.implicitWidth + 10
    implicitHeight: row.implicitHeight + 10
    radius: height / 2
    color: Theme.dockFill
    border.width: 1
    border.color: Theme.whiteAt(0.28)

    component DockButton: ArcadePress {
        id: button

        required property string symbol
        required property string label
        property string badge
        property bool active
        property color tint

        hoverScale: 1.05
        leftPadding: Theme.spacingMedium
        rightPadding: Theme.spacingMedium
        topPadding: 6.5
        bottomPadding: 6.5
        background: Rectangle {
            radius: height / 2
            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: button.active ? button.tint : Theme.whiteAt(0.14)
                }
                GradientStop {
                    position: 1
                    color: button.active ? Theme.withOpacity(button.tint, 0.75)
                                         : Theme.whiteAt(0.14)
                }
            }
            border.width: 1
            border.color: Theme.whiteAt(button.active ? 0.55 : 0.22)
        }
        contentItem: RowLayout {
            spacing: 5

            SymbolIcon {
                symbol: button.symbol
                size: 11.5
                color: Theme.white
                font.weight: Font.Black
            }
            Text {
                text: button.label
                textFormat: Text.PlainText
                color: Theme.white
                font.family: Theme.fontRounded
                font.pixelSize: Theme.calloutSize
                font.weight: Font.Black
            }
            Text {
                objectName: "badge"
                visible: button.badge.length > 0
                leftPadding: 5.5
                rightPadding: 5.5
                topPadding: 1.5
                bottomPadding: 1.5
                text: button.badge
                textFormat: Text.PlainText
                color: Theme.white
                font.family: Theme.fontRounded
                font.pixelSize: Theme.captionSize
                font.weight: Font.Black

                Rectangle {
                    anchors.fill: parent
                    z: -1
                    radius: height / 2
                    color: Theme.whiteAt(0.24)
                }
            }
        }
    }

    RowLayout {
        id: row

        anchors.centerIn: parent
        spacing: Theme.spacingCompact

        DockButton {
            objectName: "dockChats"
            symbol: "bubble.left.and.bubble.right.fill"
            label: "Chats"
            badge: dock.view.chatsBadge
            active: dock.view.panel === NaliaController.History
            tint: Theme.fixedPurple
            onClicked: dock.view.togglePanel(NaliaController.History)
        }
        DockButton {
            objectName: "dockNew"
            symbol: "plus.bubble.fill"
            label: "New"
            tint: Theme.fixedGreen
            onClicked: dock.view.newChat()
        }
        DockButton {
            objectName: "dockNotes"
            symbol: "note.text"
            label: "Notes"
            badge: dock.view.notesBadge
            active: dock.view.panel === NaliaController.Notes
            tint: Theme.fixedOrange
            onClicked: dock.view.togglePanel(NaliaController.Notes)
        }
        DockButton {
            objectName: "dockMac"
            symbol: "desktopcomputer"
            label: PlatformWords.said("Mac")
            active: dock.view.panel === NaliaController.Tasks
            tint: Theme.fixedBlue
            onClicked: dock.view.togglePanel(NaliaController.Tasks)
        }
        DockButton {
            objectName: "dockFocus"
            symbol: "timer"
            label: "Focus"
            badge: dock.view.focusOn ? "ON" : ""
            active: dock.view.focusOn
            tint: Theme.fixedIndigo
            onClicked: dock.view.toggleFocus()
        }
        DockButton {
            objectName: "dockCast"
            symbol: "person.2.crop.square.stack.fill"
            label: "Cast"
            active: dock.view.carouselShown
            tint: dock.view.color2
            onClicked: dock.view.toggleCarousel()
        }
    }
}
