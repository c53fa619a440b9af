pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nalia

// The desktop card of the dock: battery, memory and free disk as pills, six one-tap tasks,
// and the newest line of the task log. "Command Hub ▸" reads the figures anew and opens the
// desktop tasks panel.
Item {
    id: widget

    property NaliaController c: NaliaController
    // Handed in by the dock like to its other cards; this card draws in gold.
    property color accent: Theme.gold

    implicitWidth: 276
    implicitHeight: card.implicitHeight + 24

    MacWidgetModel {
        id: macModel

        controller: widget.c
    }

    GlassBackground {
        anchors.fill: parent
        radius: Theme.radiusWidget
    }

    ColumnLayout {
        id: card

        // Pinned to the top, so that a row appearing below moves nothing above it.
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Theme.spacingComfortable
        spacing: 9

        RowLayout {
            Layout.fillWidth: true

            CardHeading {
                symbol: "macbook"
                title: "MAC TASKS & STATUS"
            }
            Item {
                Layout.fillWidth: true
            }
            AbstractButton {
                objectName: "commandHub"
                focusPolicy: Qt.NoFocus
                contentItem: InkText {
                    text: "Command Hub ▸"
                    size: 10
                    font.weight: Font.DemiBold
                    inkOpacity: 0.75
                }
                onClicked: macModel.openCommandHub()
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacingCompact

            TelemetryPill {
                objectName: "battery"
                icon: macModel.batteryIcon
                label: macModel.batteryText
                iconColor: Theme.green
            }
            TelemetryPill {
                objectName: "memory"
                icon: "memorychip"
                label: macModel.memoryText
                iconColor: Theme.cyan
            }
            TelemetryPill {
                objectName: "disk"
                icon: "internaldrive"
                label: macModel.diskText
                iconColor: Theme.goldInk
            }
        }

        GridLayout {
            Layout.fillWidth: true
            columns: 3
            columnSpacing: Theme.spacingCompact
            rowSpacing: Theme.spacingCompact

            MacTaskTile {
                objectName: "tile0"
                symbol: macModel.appearanceIcon
                title: macModel.appearanceLabel
                onClicked: macModel.runTile(0)
            }
            Repeater {
                model: macModel.otherTiles

                MacTaskTile {
                    required property var modelData
                    required property int index

                    objectName: "tile" + (index + 1)
                    symbol: modelData.icon
                    title: modelData.label
                    onClicked: macModel.runTile(index + 1)
                }
            }
        }

        Rectangle {
            objectName: "lastTask"
            Layout.fillWidth: true
            visible: macModel.hasLastTask
            implicitHeight: lastTask.implicitHeight + 10
            radius: Theme.radiusSmall
            color: Theme.withOpacity(Theme.gold, 0.14)

            RowLayout {
                id: lastTask

                anchors.fill: parent
                anchors.leftMargin: Theme.spacing
                anchors.rightMargin: Theme.spacing
                spacing: Theme.spacingCompact

                SymbolIcon {
                    symbol: macModel.lastTaskIcon || "checkmark"
                    size: 10
                    font.bold: true
                    color: Theme.goldInk
                }
                InkText {
                    objectName: "lastTaskTitle"
                    Layout.fillWidth: true
                    text: macModel.lastTaskTitle
                    size: 10.5
                    font.weight: Font.DemiBold
                    inkOpacity: 0.9
                    elide: Text.ElideRight
                }
            }
        }
    }
}
