pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nalia

// The first things to say or do in a fresh chat, one chip each, scrolling sideways when the
// column is narrow.
Flickable {
    id: chips

    required property NaliaMainView view

    implicitHeight: row.implicitHeight
    contentWidth: row.implicitWidth + 8
    contentHeight: row.implicitHeight
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    RowLayout {
        id: row

        x: Math.max(4, (chips.width - implicitWidth) / 2)
        spacing: Theme.spacingMedium

        Repeater {
            model: chips.view.suggestions

            delegate: ArcadePress {
                id: chip

                required property var modelData

                objectName: "chip-" + modelData.text
                hoverScale: 1.04
                leftPadding: Theme.spacingRoomy
                rightPadding: Theme.spacingRoomy
                topPadding: Theme.spacing
                bottomPadding: Theme.spacing
                onClicked: chips.view.suggest(modelData.text)
                background: Rectangle {
                    radius: height / 2
                    color: Theme.whiteAt(0.18)
                    border.width: 1
                    border.color: Theme.whiteAt(0.3)
                }
                contentItem: RowLayout {
                    spacing: Theme.spacingCompact

                    SymbolIcon {
                        symbol: chip.modelData.symbol
                        size: 13
                        color: Theme.white
                        font.weight: Font.Bold
                    }
                    Text {
                        text: chip.modelData.text
                        textFormat: Text.PlainText
                        color: Theme.white
                        font.family: Theme.fontRounded
                        font.pixelSize: Theme.bodySize
                        font.weight: Font.Bold
                    }
                }
            }
        }
    }
}
