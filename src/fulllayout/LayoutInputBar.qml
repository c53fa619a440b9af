import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nalia

// The message bar: push-to-talk, the text field, a busy mark while a reply or its voice is
// being prepared, live mode, and send.
Item {
    id: bar

    property alias text: field.text
    readonly property bool fieldFocused: field.activeFocus
    property color accent: Theme.gold
    readonly property InputBarModel viewModel: inputModel

    function submit() {
        field.text = inputModel.submit(field.text)
    }
    function focusField() {
        field.forceActiveFocus()
    }

    implicitHeight: 54

    InputBarModel {
        id: inputModel

        controller: NaliaController
    }

    GlassBackground {
        anchors.fill: parent
        radius: height / 2
        glow: inputModel.listening ? Theme.cyan : Theme.gold
        glowAmount: inputModel.glowAmount(field.activeFocus)
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: Theme.spacing
        anchors.rightMargin: Theme.spacing
        anchors.topMargin: 7
        anchors.bottomMargin: 7
        spacing: Theme.spacingMedium

        ArcadePress {
            id: talk

            objectName: "pushToTalk"
            implicitWidth: 40
            implicitHeight: 40
            background: Rectangle {
                radius: width / 2
                gradient: Gradient {
                    GradientStop {
                        position: 0
                        color: inputModel.pushToTalkListening ? Theme.listeningRedTop
                                                              : Theme.withOpacity(Theme.gold, 0.45)
                    }
                    GradientStop {
                        position: 1
                        color: inputModel.pushToTalkListening ? Theme.listeningRedBottom
                                                              : Theme.withOpacity(Theme.gold, 0.15)
                    }
                }
            }
            contentItem: SymbolIcon {
                symbol: inputModel.pushToTalkSymbol
                size: 16
                font.bold: true
                color: Theme.white
            }
            onClicked: inputModel.pushToTalk()

            PlainToolTip {
                visible: talk.hovered
                text: AppShortcuts.talkHint()
            }
        }

        TextField {
            id: field

            objectName: "inputField"
            Layout.fillWidth: true
            background: null
            placeholderText: ""
            font.family: Theme.fontRounded
            font.pixelSize: Theme.title3Size
            font.weight: Font.Medium
            color: Theme.ink
            selectionColor: Theme.withOpacity(Theme.gold, 0.5)
            onAccepted: bar.submit()

            // The placeholder is drawn here as plain text: it may show the words heard.
            Text {
                objectName: "placeholder"
                anchors.fill: parent
                anchors.leftMargin: field.leftPadding
                verticalAlignment: Text.AlignVCenter
                visible: field.text === ""
                text: inputModel.placeholder
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: field.font
                color: Theme.inkAt(0.45)
            }
        }

        BusyIndicator {
            objectName: "busy"
            Layout.preferredWidth: 20
            Layout.preferredHeight: 20
            visible: inputModel.busy
            running: inputModel.busy
            palette.dark: Theme.gold
        }

        ArcadePress {
            id: live

            objectName: "liveButton"
            implicitHeight: 32
            implicitWidth: liveLabel.implicitWidth + 24
            background: Rectangle {
                radius: height / 2
                color: inputModel.handsFree ? Theme.handsFreeCyan : Theme.whiteAt(0.12)
                border.width: 0.8
                border.color: Theme.whiteAt(0.3)
            }
            Row {
                id: liveLabel

                anchors.centerIn: parent
                spacing: 5

                SymbolIcon {
                    symbol: "waveform"
                    size: 12
                    font.bold: true
                    color: inputModel.handsFree ? Theme.inkOnGold : Theme.ink
                }
                Text {
                    text: inputModel.liveText
                    textFormat: Text.PlainText
                    font.family: Theme.fontRounded
                    font.pixelSize: Theme.calloutSize
                    font.bold: true
                    color: inputModel.handsFree ? Theme.blackAt(0.85) : Theme.ink
                }
            }

            onClicked: inputModel.toggleLive()

            PlainToolTip {
                visible: live.hovered
                text: AppShortcuts.hint("Hands-free live conversation", AppShortcuts.Live)
            }
        }

        ArcadePress {
            objectName: "sendButton"
            implicitWidth: 34
            implicitHeight: 34
            opacity: inputModel.sendOpacity(field.text)
            background: Rectangle {
                radius: width / 2
                border.width: 1
                border.color: Theme.whiteAt(0.5)
                gradient: Gradient {
                    GradientStop { position: 0; color: Theme.goldLight }
                    GradientStop { position: 1; color: Theme.goldDeep }
                }
            }
            contentItem: SymbolIcon {
                symbol: "arrow.up"
                size: 14
                font.bold: true
                color: Theme.blackAt(0.85)
            }
            onClicked: bar.submit()
        }
    }
}
