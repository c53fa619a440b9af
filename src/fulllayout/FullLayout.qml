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
    readonly property alias inputFocused: inputBar.fieldFocused
    readonly property FullLayoutModel viewModel: layout

    function focusInput() {
        inputBar.focusField()
    }

    implicitWidth: 1040
    implicitHeight: 700

    FullLayoutModel {
        id: layout

        controller: NaliaController
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TopBar {
            objectName: "topBar"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spacingExtraLarge
            Layout.rightMargin: Theme.spacingExtraLarge
            Layout.topMargin: 28
            accent: layout.accent
            level: layout.level
        }

        RowLayout {
            objectName: "statusRow"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spacingExtraLarge
            Layout.rightMargin: Theme.spacingExtraLarge
            Layout.topMargin: Theme.spacing
            spacing: Theme.spacing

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
                    spacing: Theme.spacingCompact

                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 7
                        height: 7
                        radius: width / 2
                        color: wakeBanner.signal
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: layout.wakeBannerText
                        textFormat: Text.PlainText
                        font.family: Theme.fontRounded
                        font.pixelSize: Theme.subheadlineSize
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
            Layout.topMargin: Theme.spacingCompact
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
                spacing: Theme.spacingCompact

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
                    font.pixelSize: Theme.subheadlineSize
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
                        font.pixelSize: Theme.subheadlineSize
                        font.weight: Font.DemiBold
                        color: Theme.goldInk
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
            Layout.bottomMargin: Theme.spacingExtraLarge
            spacing: Theme.spacingLarge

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
                // The spacers' room comes first: with the dock and a panel open at the
                // smallest window the column is narrower than its pieces would like.
                Layout.minimumWidth: 0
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
        width: layout.dockWidth
        visible: progress > 0
        opacity: progress

        Behavior on progress {
            Spring { response: 0.42; damping: 0.84; reduced: Theme.reduceMotion }
        }

        Loader {
            width: parent.width
            height: Math.min(parent.height, implicitHeight)
            x: (dock.progress - 1) * 32
            active: dock.visible
            sourceComponent: LeftGlassWidgetsDock {
                objectName: "widgetsDock"
                // The layout's model is in reach of the components it makes; qmllint cannot
                // see it.
                // qmllint disable unqualified
                accent: layout.accent
                // qmllint enable unqualified
            }
        }
    }

    // The side panel chosen by the controller, sliding in from the trailing edge. The panels
    // and the slots reach the layout's model; qmllint cannot see it.
    // qmllint disable unqualified
    TrailingPanel {
        which: NaliaController.SidePanel.Tasks
        panel: MacTasksPanel {
            controller: NaliaController
            accent: layout.accent
        }
    }
    TrailingPanel {
        which: NaliaController.SidePanel.Notes
        panel: NotesStudioPanel {
            controller: NaliaController
            accent: layout.accent
        }
    }
    TrailingPanel {
        which: NaliaController.SidePanel.History
        panel: ChatHistoryPanel {
            controller: NaliaController
        }
    }
    TrailingPanel {
        which: NaliaController.SidePanel.Settings
        panel: SettingsPanel {
            objectName: "settingsPanel"
        }
    }

    // The trailing overlay's place for one panel: the panel's own size within the room the
    // column keeps clear and the margins, centred between the margins.
    component TrailingPanel: PanelTransition {
        required property int which

        objectName: "panel:" + which
        anchors.right: parent.right
        anchors.rightMargin: 18
        y: 92 + Math.max(0, (parent.height - 92 - 22 - height) / 2)
        width: Math.min(implicitWidth, layout.panelWidth)
        height: Math.min(implicitHeight, parent.height - 92 - 22)
        shown: NaliaController.panel === which
    }
    // qmllint enable unqualified
}
