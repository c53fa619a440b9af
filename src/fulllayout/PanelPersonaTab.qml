pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nalia

// The Persona tab of the settings panel: the nine ways she can talk, each with its voice.
ColumnLayout {
    id: tab

    required property NaliaController c

    spacing: Theme.spacing

    PanelPersonaModel {
        id: personas

        controller: tab.c
    }

    PanelSection {
        title: "Personality"
    }
    Repeater {
        model: personas.personas

        AbstractButton {
            id: row

            required property var modelData
            required property int index
            readonly property bool selected: index === personas.selectedIndex

            objectName: "persona" + index
            Layout.fillWidth: true
            focusPolicy: Qt.NoFocus
            padding: Theme.spacing
            background: Rectangle {
                radius: Theme.radius
                color: row.selected ? Theme.withOpacity(Theme.gold, 0.16)
                                              : Theme.whiteAt(0.06)
            }
            contentItem: RowLayout {
                spacing: Theme.spacingMedium

                Rectangle {
                    Layout.preferredWidth: 30
                    Layout.preferredHeight: 30
                    radius: height / 2
                    color: row.selected ? Theme.gold : Theme.whiteAt(0.12)

                    SymbolIcon {
                        anchors.centerIn: parent
                        symbol: row.modelData.icon
                        size: 14
                        font.bold: true
                        color: row.selected ? Theme.black : Theme.ink
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 1

                    InkText {
                        Layout.fillWidth: true
                        text: row.modelData.name
                        size: 12.5
                        font.weight: Font.DemiBold
                    }
                    InkText {
                        objectName: "detail"
                        Layout.fillWidth: true
                        text: row.modelData.detail
                        size: 10.5
                        inkOpacity: 0.7
                        elide: Text.ElideRight
                    }
                }
                SymbolIcon {
                    objectName: "check"
                    visible: row.selected
                    symbol: "checkmark.circle.fill"
                    color: Theme.goldInk
                }
            }
            onClicked: personas.choose(index)
        }
    }
    InkText {
        Layout.fillWidth: true
        text: "Personality changes how she replies and picks a matching voice (you can change the voice after)."
        size: 10.5
        inkOpacity: 0.6
        wrapMode: Text.Wrap
    }
}
