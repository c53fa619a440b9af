pragma ComponentBehavior: Bound
import QtQuick
import Nalia

// One chip per mood; the current one is filled with its colour and named.
Item {
    id: chips

    readonly property MoodChipsModel viewModel: moods

    implicitWidth: row.implicitWidth + 8
    implicitHeight: row.implicitHeight + 8

    MoodChipsModel {
        id: moods

        controller: NaliaController
    }

    GlassBackground {
        anchors.fill: parent
        radius: height / 2
    }

    Row {
        id: row

        anchors.centerIn: parent
        spacing: Theme.spacingTiny

        Repeater {
            model: moods.chips

            ArcadePress {
                id: chip

                required property var modelData
                required property int index
                readonly property bool selected: modelData.selected

                objectName: "mood:" + modelData.name
                implicitWidth: content.implicitWidth + (selected ? 20 : 14)
                implicitHeight: content.implicitHeight + 12
                background: Rectangle {
                    radius: height / 2
                    gradient: Gradient {
                        GradientStop {
                            position: 0
                            color: chip.selected ? chip.modelData.color : "transparent"
                        }
                        GradientStop {
                            position: 1
                            color: chip.selected ? Theme.withOpacity(chip.modelData.color, 0.7)
                                                 : "transparent"
                        }
                    }
                }
                Row {
                    id: content

                    anchors.centerIn: parent
                    spacing: Theme.spacingSmall

                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: chip.modelData.symbol
                        size: 10
                        font.weight: Font.DemiBold
                        color: chip.selected ? Theme.blackAt(0.85) : Theme.inkAt(0.85)
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: chip.selected
                        text: chip.modelData.name
                        textFormat: Text.PlainText
                        font.family: Theme.fontRounded
                        font.pixelSize: Theme.subheadlineSize
                        font.weight: Font.DemiBold
                        color: Theme.blackAt(0.85)
                    }
                }


                Behavior on implicitWidth {
                    enabled: !Theme.reduceMotion
                    Spring { response: 0.35; damping: 0.75 }
                }

                onClicked: moods.choose(index)

                PlainToolTip {
                    visible: chip.hovered
                    text: chip.modelData.name
                }
            }
        }
    }
}
