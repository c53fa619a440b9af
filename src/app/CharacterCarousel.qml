pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nalia

// The overlay in which the user chooses the companion: one portrait card per character, and
// chips for the face, the stage framing, the mini window and the settings.
Item {
    id: carousel

    required property NaliaMainView view

    signal closeRequested

    // What lies behind, frosted and dimmed. A click on the backdrop itself closes the overlay.
    GlassFrost {
        objectName: "carouselFrost"
        anchors.fill: parent
    }
    Rectangle {
        anchors.fill: parent
        color: Theme.blackAt(0.55)

        MouseArea {
            objectName: "backdrop"
            anchors.fill: parent
            onClicked: carousel.closeRequested()
        }
    }

    component Chip: ArcadePress {
        id: chip

        required property string symbol
        required property string label

        hoverScale: 1.04
        leftPadding: Theme.spacingRoomy
        rightPadding: Theme.spacingRoomy
        topPadding: Theme.spacing
        bottomPadding: Theme.spacing
        background: Rectangle {
            radius: height / 2
            color: Theme.whiteAt(0.16)
            border.width: 1
            border.color: Theme.whiteAt(0.28)
        }
        contentItem: RowLayout {
            spacing: Theme.spacingCompact

            SymbolIcon {
                symbol: chip.symbol
                size: 13
                color: Theme.white
                font.weight: Font.Bold
            }
            Text {
                text: chip.label
                textFormat: Text.PlainText
                color: Theme.white
                font.family: Theme.fontRounded
                font.pixelSize: Theme.bodySize
                font.weight: Font.Bold
            }
        }
    }

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 18

        RowLayout {
            Layout.leftMargin: 36
            Layout.rightMargin: 36

            ColumnLayout {
                spacing: Theme.spacingTiny

                Text {
                    text: "CHOOSE YOUR COMPANION"
                    textFormat: Text.PlainText
                    color: Theme.whiteAt(0.7)
                    font.family: Theme.fontRounded
                    font.pixelSize: Theme.calloutSize
                    font.weight: Font.Black
                    font.letterSpacing: 1.8
                }
                Text {
                    text: "Characters"
                    textFormat: Text.PlainText
                    color: Theme.white
                    font.family: Theme.fontRounded
                    font.pixelSize: Theme.carouselTitleSize
                    font.weight: Font.Black
                }
            }
            Item {
                Layout.fillWidth: true
            }
            ArcadePress {
                objectName: "carouselClose"
                hoverScale: 1.04
                implicitWidth: 34
                implicitHeight: 34
                onClicked: carousel.closeRequested()
                background: Rectangle {
                    radius: width / 2
                    color: Theme.whiteAt(0.18)
                }
                contentItem: SymbolIcon {
                    symbol: "xmark"
                    size: 14
                    color: Theme.white
                    font.weight: Font.Black
                }
            }
        }

        Flickable {
            Layout.fillWidth: true
            Layout.preferredHeight: 340
            contentWidth: cards.implicitWidth + 72
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            RowLayout {
                id: cards

                x: 36
                y: 20
                spacing: 22

                Repeater {
                    model: carousel.view.cast

                    delegate: ArcadePress {
                        id: card

                        required property var modelData
                        readonly property bool selected: modelData.selected

                        objectName: "card-" + modelData.id
                        hoverScale: 1.05
                        implicitWidth: 230
                        implicitHeight: 300
                        onClicked: carousel.view.pick(modelData.id)

                        CarouselPortrait {
                            objectName: "portrait"
                            anchors.fill: parent
                            characterId: card.modelData.id
                            selected: card.selected
                        }
                        Rectangle {
                            anchors.fill: parent
                            radius: Theme.radiusPortrait
                            gradient: Gradient {
                                GradientStop { position: 0.5; color: "transparent" }
                                GradientStop {
                                    position: 1
                                    color: Theme.withOpacity(card.modelData.color1, 0.95)
                                }
                            }
                        }
                        ColumnLayout {
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.bottom: parent.bottom
                            anchors.margins: 18
                            spacing: 3

                            Text {
                                Layout.fillWidth: true
                                text: card.modelData.name
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: Theme.white
                                font.family: Theme.fontRounded
                                font.pixelSize: Theme.cardNameSize
                                font.weight: Font.Black
                            }
                            Text {
                                Layout.fillWidth: true
                                text: card.modelData.tagline
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: Theme.whiteAt(0.85)
                                font.family: Theme.fontRounded
                                font.pixelSize: Theme.bodySize
                                font.weight: Font.Bold
                            }
                        }
                        Pill {
                            objectName: "playing"
                            visible: card.selected
                            anchors.top: parent.top
                            anchors.right: parent.right
                            anchors.margins: Theme.spacingComfortable
                            symbol: "checkmark.circle.fill"
                            text: "Playing"
                            tint: Theme.green
                        }
                        Rectangle {
                            anchors.fill: parent
                            radius: Theme.radiusPortrait
                            color: "transparent"
                            border.width: card.selected ? 4 : 0
                            border.color: Theme.white
                        }
                    }
                }
            }
        }

        RowLayout {
            Layout.leftMargin: 36
            Layout.rightMargin: 36
            spacing: Theme.spacingMedium

            Chip {
                id: faces

                objectName: "expressionChip"
                symbol: "face.smiling.inverse"
                label: "Expression"
                onClicked: expressionMenu.popup(faces, 0, faces.height + 4)

                Menu {
                    id: expressionMenu

                    MenuItem {
                        text: "Automatic"
                        onTriggered: carousel.view.chooseExpression("")
                    }
                    MenuSeparator {}
                    Instantiator {
                        model: carousel.view.expressions
                        onObjectAdded: (index, object) => expressionMenu.insertItem(index + 2, object)
                        onObjectRemoved: (index, object) => expressionMenu.removeItem(object)

                        delegate: MenuItem {
                            required property var modelData

                            text: modelData.title
                            onTriggered: carousel.view.chooseExpression(modelData.raw)
                        }
                    }
                }
            }
            Chip {
                objectName: "framingChip"
                symbol: "rectangle.expand.vertical"
                label: carousel.view.framingTitle
                onClicked: carousel.view.switchFraming()
            }
            Chip {
                objectName: "miniChip"
                symbol: "pip"
                label: "Mini Window"
                onClicked: {
                    carousel.closeRequested()
                    carousel.view.goMini()
                }
            }
            Chip {
                objectName: "settingsChip"
                symbol: "gearshape.fill"
                label: "Settings"
                onClicked: {
                    carousel.closeRequested()
                    carousel.view.openSettings()
                }
            }
        }
    }
}
