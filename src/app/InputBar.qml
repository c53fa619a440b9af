pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nalia

// The capsule at the bottom of the stage through which the user talks to the companion: the
// chats button, the field, the clipboard button, stop or send, and push-to-talk.
Rectangle {
    id: bar

    required property NaliaMainView view
    readonly property alias field: field
    // Set when listening begins, cleared when it ends; it breathes the talk button.
    property bool pulse: false

    implicitHeight: row.implicitHeight + 10
    radius: height / 2
    color: Theme.inputBarFill
    border.width: 1
    border.color: Theme.whiteAt(0.35)

    // The field takes the keyboard when the window asks for it.
    function focusField() {
        field.forceActiveFocus()
    }

    Connections {
        target: bar.view
        function onListeningChanged() {
            if (!Theme.reduceMotion)
                bar.pulse = bar.view.listening
        }
    }

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.leftMargin: Theme.spacing
        anchors.rightMargin: 5
        anchors.topMargin: 5
        anchors.bottomMargin: 5
        spacing: Theme.spacingMedium

        ArcadePress {
            id: chats

            objectName: "barChats"
            readonly property bool active: bar.view.panel === NaliaController.History

            hoverScale: 1.06
            leftPadding: 11
            rightPadding: 11
            topPadding: Theme.spacing
            bottomPadding: Theme.spacing
            onClicked: bar.view.togglePanel(NaliaController.History)
            background: Rectangle {
                radius: height / 2
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop {
                        position: 0
                        color: chats.active ? bar.view.color2 : Theme.inkAt(0.1)
                    }
                    GradientStop {
                        position: 1
                        color: chats.active ? bar.view.color1 : Theme.inkAt(0.1)
                    }
                }
            }
            contentItem: RowLayout {
                spacing: 5

                SymbolIcon {
                    symbol: "bubble.left.and.bubble.right.fill"
                    size: 13
                    font.weight: Font.Black
                    color: chats.active ? Theme.white : Theme.ink
                }
                Text {
                    text: "Chats"
                    textFormat: Text.PlainText
                    color: chats.active ? Theme.white : Theme.ink
                    font.family: Theme.fontRounded
                    font.pixelSize: Theme.calloutSize
                    font.weight: Font.Black
                }
            }
            HelpTip {
                host: chats
                text: AppShortcuts.hint("Open Chats & History", AppShortcuts.SearchHistory)
            }
        }

        TextField {
            id: field

            objectName: "messageField"
            Layout.fillWidth: true
            placeholderText: bar.view.placeholder
            placeholderTextColor: Theme.inkAt(0.45)
            text: bar.view.input
            onTextEdited: bar.view.input = text
            onAccepted: bar.view.submit()
            color: Theme.ink
            font.family: Theme.fontRounded
            font.pixelSize: Theme.title3Size
            font.weight: Font.Medium
            background: null
            selectByMouse: true
        }

        ArcadePress {
            id: clipboard

            objectName: "barClipboard"
            hoverScale: 1.08
            implicitWidth: 28
            implicitHeight: 28
            onClicked: bar.view.summarizeClipboard()
            background: Rectangle {
                radius: width / 2
                color: Theme.inkAt(0.08)
            }
            contentItem: SymbolIcon {
                symbol: "doc.on.clipboard"
                size: 13
                font.weight: Font.Bold
                color: Theme.inkAt(0.6)
            }
            HelpTip {
                host: clipboard
                text: bar.view.clipboardHelp
            }
        }

        // The slot: stop while the companion speaks, send while there is text, else nothing.
        AbstractButton {
            id: slotButton

            objectName: bar.view.stopShown ? "barStop" : "barSend"
            visible: bar.view.stopShown || bar.view.sendShown
            focusPolicy: Qt.NoFocus
            implicitWidth: 24
            implicitHeight: 28
            onClicked: bar.view.stopShown ? bar.view.stopSpeaking() : bar.view.submit()
            contentItem: SymbolIcon {
                symbol: bar.view.stopShown ? "stop.fill" : "arrow.up"
                size: bar.view.stopShown ? 13 : 14
                font.weight: Font.Black
                color: Theme.ink
            }
            HelpTip {
                host: slotButton
                text: bar.view.stopShown ? AppShortcuts.hint("Stop", AppShortcuts.StopTalking) : ""
            }
        }

        ArcadePress {
            id: talk

            objectName: "barTalk"
            hoverScale: 1.08
            implicitWidth: 44
            implicitHeight: 44
            onClicked: bar.view.pushToTalk()
            background: null

            Item {
                id: talkFace

                anchors.fill: parent

                // Breathes while listening; stopped, it settles back.
                SequentialAnimation on scale {
                    running: bar.view.listening && bar.pulse && !Theme.reduceMotion
                    loops: Animation.Infinite
                    onRunningChanged: if (!running) talkFace.scale = 1
                    NumberAnimation { to: 1.1; duration: 700; easing.type: Easing.InOutQuad }
                    NumberAnimation { to: 1; duration: 700; easing.type: Easing.InOutQuad }
                }
                // The glow.
                Rectangle {
                    anchors.centerIn: parent
                    width: parent.width + (bar.view.listening ? 12 : 4)
                    height: width
                    radius: width / 2
                    color: Theme.withOpacity(bar.view.color2, bar.view.listening ? 0.45 : 0.2)
                }
                Rectangle {
                    anchors.fill: parent
                    radius: width / 2
                    gradient: Gradient {
                        GradientStop { position: 0; color: bar.view.color2 }
                        GradientStop { position: 1; color: bar.view.color1 }
                    }
                }
                Rectangle {
                    anchors.fill: parent
                    anchors.margins: Theme.spacingTiny
                    radius: width / 2
                    gradient: Gradient {
                        GradientStop { position: 0; color: Theme.whiteAt(0.45) }
                        GradientStop { position: 0.5; color: Theme.whiteAt(0) }
                    }
                }
                SymbolIcon {
                    objectName: "talkSymbol"
                    anchors.centerIn: parent
                    symbol: bar.view.listening ? "waveform" : "mic.fill"
                    size: 17
                    font.weight: Font.Black
                    color: Theme.white
                }
            }
            HelpTip {
                host: talk
                text: AppShortcuts.talkHint()
            }
        }
    }
}
