import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nalia

// The full-window arrangement in front of the stage: the top bar, the wake-word banner and
// the reminder chips, the voice notice, and at the bottom the caption card, the live console
// or the quick prompts and the input bar, kept clear of the dock on the leading side and the
// open side panel on the trailing side.
Item {
    id: full

    property alias inputText: inputBar.text
    readonly property FullLayoutModel viewModel: layout

    function focusInput() {
        inputBar.focusField()
    }

    implicitWidth: 1040
    implicitHeight: 700

    FullLayoutModel {
        id: layout
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TopBar {
            objectName: "topBar"
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: 28
            accent: layout.accent
            level: layout.level
        }

        RowLayout {
            objectName: "statusRow"
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: 8
            spacing: 8

            Item {
                id: wakeBanner

                objectName: "wakeBanner"
                readonly property color signal: layout.wakeWordHeard ? Theme.cyan : Theme.gold

                visible: layout.wakeBannerShown
                implicitWidth: wakeRow.implicitWidth + 24
                implicitHeight: wakeRow.implicitHeight + 10

                GlassBackground {
                    anchors.fill: parent
                    radius: height / 2
                    tint: wakeBanner.signal
                    glow: wakeBanner.signal
                    glowAmount: layout.wakeWordHeard ? 0.5 : 0.2
                }
                Row {
                    id: wakeRow

                    anchors.centerIn: parent
                    spacing: 6

                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 7
                        height: 7
                        radius: 3.5
                        color: wakeBanner.signal
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: layout.wakeBannerText
                        textFormat: Text.PlainText
                        font.family: Theme.fontRounded
                        font.pixelSize: 11
                        font.weight: Font.DemiBold
                        color: Theme.ink
                    }
                }
            }
            Item {
                Layout.fillWidth: true
            }
            ReminderChips {
                objectName: "reminderChips"
                visible: layout.reminderChipsShown
            }
        }

        Item {
            id: notice

            objectName: "voiceNotice"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 6
            visible: layout.voiceNoticeShown
            implicitWidth: noticeRow.implicitWidth + 24
            implicitHeight: noticeRow.implicitHeight + 10

            GlassBackground {
                anchors.fill: parent
                radius: height / 2
                tint: Theme.orange
            }
            HoverHandler {
                id: noticeHover
            }
            PlainToolTip {
                visible: noticeHover.hovered && layout.voiceStatus !== ""
                text: layout.voiceStatus
            }
            Row {
                id: noticeRow

                anchors.centerIn: parent
                spacing: 6

                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "exclamationmark.bubble.fill"
                    size: 10
                    font.bold: true
                    color: Theme.orange
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: layout.voiceNotice
                    textFormat: Text.PlainText
                    font.family: Theme.fontRounded
                    font.pixelSize: 11
                    font.weight: Font.Medium
                    color: Theme.inkAt(0.9)
                }
                AbstractButton {
                    objectName: "details"
                    anchors.verticalCenter: parent.verticalCenter
                    focusPolicy: Qt.NoFocus
                    implicitWidth: detailsLabel.implicitWidth
                    implicitHeight: detailsLabel.implicitHeight
                    Text {
                        id: detailsLabel

                        text: "Details"
                        textFormat: Text.PlainText
                        font.family: Theme.fontRounded
                        font.pixelSize: 11
                        font.weight: Font.DemiBold
                        color: Theme.gold
                    }
                    onClicked: layout.openVoiceDetails()
                }
            }
        }

        Item {
            Layout.fillHeight: true
        }

        RowLayout {
            objectName: "bottomRow"
            Layout.fillWidth: true
            Layout.leftMargin: 22
            Layout.rightMargin: 22
            Layout.bottomMargin: 20
            spacing: 16

            Item {
                objectName: "leadingSpacer"
                property real space: layout.leadingSpace

                Layout.fillWidth: true
                Layout.minimumWidth: space
                Layout.preferredWidth: 0
                Behavior on space {
                    Spring { response: 0.42; damping: 0.84; reduced: Theme.reduceMotion }
                }
            }
            ColumnLayout {
                objectName: "centreColumn"
                Layout.fillWidth: true
                Layout.maximumWidth: 680
                Layout.preferredWidth: 680
                Layout.alignment: Qt.AlignBottom
                spacing: 11

                CaptionCard {
                    objectName: "captionCard"
                    Layout.fillWidth: true
                    accent: layout.accent
                    level: layout.level
                }
                LiveConsole {
                    objectName: "liveConsole"
                    Layout.fillWidth: true
                    visible: layout.liveConsoleShown
                    accent: layout.accent
                    level: layout.level
                }
                QuickPrompts {
                    objectName: "quickPrompts"
                    Layout.fillWidth: true
                    visible: !layout.liveConsoleShown
                }
                LayoutInputBar {
                    id: inputBar

                    objectName: "inputBar"
                    Layout.fillWidth: true
                    accent: layout.accent
                }
            }
            Item {
                objectName: "trailingSpacer"
                property real space: layout.trailingSpace

                Layout.fillWidth: true
                Layout.minimumWidth: space
                Layout.preferredWidth: 0
                Behavior on space {
                    Spring { response: 0.42; damping: 0.86; reduced: Theme.reduceMotion }
                }
            }
        }
    }

    // The dock of glass widgets, sliding in from the leading edge.
    Item {
        id: dock

        objectName: "dock"
        property real progress: layout.dockShown ? 1 : 0

        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.leftMargin: 18
        anchors.topMargin: 92
        anchors.bottomMargin: 22
        width: 276
        visible: progress > 0
        opacity: progress

        Behavior on progress {
            Spring { response: 0.42; damping: 0.84; reduced: Theme.reduceMotion }
        }

        Loader {
            width: parent.width
            height: parent.height
            x: (dock.progress - 1) * 32
            active: dock.visible
            Component.onCompleted: setSource(layout.dockSource)
            onLoaded: {
                if ("accent" in item)
                    item.accent = Qt.binding(() => layout.accent)
            }
        }
    }

    // The side panel chosen by the controller, sliding in from the trailing edge.
    Repeater {
        model: layout.panels

        PanelTransition {
            id: slot

            required property var modelData

            objectName: "panel:" + modelData.panel
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.rightMargin: 18
            anchors.topMargin: 92
            anchors.bottomMargin: 22
            width: 340
            shown: NaliaController.panel === modelData.panel
            panel: Component {
                Loader {
                    // The slot's row is in reach of the panel it makes; qmllint cannot see it.
                    // qmllint disable unqualified
                    Component.onCompleted: setSource(slot.modelData.source,
                                                     slot.modelData.needsController
                                                     ? { controller: NaliaController } : {})
                    // qmllint enable unqualified
                    onLoaded: {
                        if ("accent" in item)
                            item.accent = Qt.binding(() => layout.accent)
                    }
                }
            }
        }
    }
}
