pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Nalia

// The app-icon themes as a grid of tiles with the chosen one marked, and one line under it:
// what went wrong the last time, or what a choice does.
ColumnLayout {
    id: picker

    required property AppIconManager icons
    property int columns: 3
    // The side of a tile's image, in points.
    property real size: 76
    // The colour of the chosen tile's name; the others take it at 75 %.
    property color ink: Theme.ink
    readonly property color accent: Theme.gold

    spacing: Theme.spacingMedium

    AppIconPickerModel {
        id: tiles
        icons: picker.icons
    }

    GridLayout {
        objectName: "iconGrid"
        Layout.fillWidth: true
        columns: picker.columns
        columnSpacing: Theme.spacingRoomy
        rowSpacing: Theme.spacingLarge

        Repeater {
            model: tiles

            ArcadePress {
                id: tile

                required property int index
                required property string themeID
                required property string name
                required property url image
                required property bool hasImage
                required property bool selected
                required property string accessibleName

                objectName: "tile_" + themeID
                Layout.fillWidth: true
                Layout.minimumWidth: 10
                implicitHeight: contentItem.implicitHeight
                hoverScale: 1.05
                Accessible.name: accessibleName
                onClicked: tiles.tap(index)

                contentItem: Column {
                    spacing: 7

                    Item {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: picker.size
                        height: picker.size

                        Rectangle {
                            anchors.fill: parent
                            anchors.margins: -4
                            radius: picker.size * 0.26
                            color: tile.selected ? Qt.rgba(picker.accent.r, picker.accent.g,
                                                           picker.accent.b, 0.14) : "transparent"
                        }
                        Image {
                            objectName: "image"
                            anchors.fill: parent
                            visible: tile.hasImage
                            source: tile.image
                            sourceSize.width: picker.size * 2
                            sourceSize.height: picker.size * 2
                            fillMode: Image.PreserveAspectFit
                            smooth: true
                            mipmap: true
                        }
                        Rectangle {
                            objectName: "placeholder"
                            anchors.fill: parent
                            anchors.margins: picker.size * 0.1
                            visible: !tile.hasImage
                            radius: picker.size * 0.22
                            color: Theme.inkAt(0.08)

                            SymbolIcon {
                                anchors.centerIn: parent
                                symbol: "app.dashed"
                                size: picker.size * 0.3
                                color: Theme.inkAt(0.5)
                            }
                        }
                        Rectangle {
                            anchors.fill: parent
                            anchors.margins: -4
                            radius: picker.size * 0.26
                            color: "transparent"
                            border.width: 2.5
                            border.color: tile.selected ? picker.accent : "transparent"
                        }
                        Item {
                            objectName: "badge"
                            width: 22
                            height: 22
                            x: parent.width - width + 6
                            y: parent.height - height + 6
                            visible: opacity > 0
                            opacity: tile.selected ? 1 : 0
                            scale: tile.selected ? 1 : 0.00001

                            Behavior on opacity {
                                Spring {
                                    response: 0.3
                                    damping: 0.7
                                    reduced: Theme.reduceMotion
                                }
                            }
                            Behavior on scale {
                                Spring {
                                    response: 0.3
                                    damping: 0.7
                                    reduced: Theme.reduceMotion
                                }
                            }

                            Rectangle {
                                anchors.fill: parent
                                anchors.margins: Theme.spacingTiny
                                radius: width / 2
                                color: Theme.white
                            }
                            SymbolIcon {
                                anchors.centerIn: parent
                                symbol: "checkmark.circle.fill"
                                size: 16
                                color: picker.accent
                            }
                        }
                    }
                    Text {
                        objectName: "name"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: tile.name
                        textFormat: Text.PlainText
                        font.family: Theme.fontRounded
                        font.pixelSize: Theme.calloutSize
                        font.weight: tile.selected ? Font.Bold : Font.Medium
                        color: tile.selected ? picker.ink
                                             : Theme.withOpacity(picker.ink, 0.75)
                    }
                }
            }
        }
    }
    Text {
        objectName: "iconStatus"
        Layout.fillWidth: true
        text: tiles.statusText
        textFormat: Text.PlainText
        font.family: Theme.fontRounded
        font.pixelSize: Theme.subheadlineSize
        color: tiles.statusIsWarning ? Theme.orange : Theme.inkSecondary
        wrapMode: Text.Wrap
    }
}
