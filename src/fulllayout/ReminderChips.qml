pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Nalia

// The pending timers and reminders, each with its countdown and a button that cancels it.
Row {
    id: chips

    readonly property ReminderChipsModel viewModel: reminders

    spacing: Theme.spacingCompact

    ReminderChipsModel {
        id: reminders

        reminders: NaliaController.reminders
        active: chips.visible
    }

    Repeater {
        model: reminders

        Item {
            id: chip

            required property int index
            required property string symbol
            required property string countdown

            objectName: "reminder:" + index
            implicitWidth: content.implicitWidth + 20
            implicitHeight: content.implicitHeight + 10

            GlassBackground {
                anchors.fill: parent
                radius: height / 2
                tint: Theme.gold
            }

            Row {
                id: content

                anchors.centerIn: parent
                spacing: 5

                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: chip.symbol
                    size: 10
                    font.bold: true
                }
                Text {
                    objectName: "countdown"
                    anchors.verticalCenter: parent.verticalCenter
                    text: chip.countdown
                    textFormat: Text.PlainText
                    font.family: Theme.fontRounded
                    font.pixelSize: Theme.subheadlineSize
                    font.weight: Font.DemiBold
                    color: Theme.ink
                }
                AbstractButton {
                    objectName: "cancel"
                    anchors.verticalCenter: parent.verticalCenter
                    implicitWidth: 14
                    implicitHeight: 14
                    focusPolicy: Qt.NoFocus
                    contentItem: SymbolIcon {
                        symbol: "xmark"
                        size: 8
                        font.bold: true
                    }
                    onClicked: reminders.cancel(chip.index)
                }
            }
        }
    }
}
