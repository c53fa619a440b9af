pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nalia

// The character block of the settings: the five characters as portrait cards, the chosen one's
// name, its voices and faces, and whether the stage may take the characters' own colours.
ColumnLayout {
    id: section

    // The text colour of the window around it.
    property color ink: Theme.ink
    readonly property CharacterPickerModel picker: cast

    function inkAt(opacity: real): color {
        return Theme.withOpacity(ink, opacity)
    }

    spacing: Theme.spacingMedium

    CharacterPickerModel {
        id: cast
    }

    Text {
        objectName: "heading"
        text: "CHARACTER"
        textFormat: Text.PlainText
        color: section.inkAt(0.55)
        font.family: Theme.fontRounded
        font.pixelSize: Theme.subheadlineSize
        font.weight: Font.Black
    }

    GridLayout {
        id: cardGrid

        objectName: "cards"
        Layout.fillWidth: true
        columns: 5
        columnSpacing: Theme.spacing
        rowSpacing: Theme.spacing

        Repeater {
            model: cast

            delegate: ColumnLayout {
                id: card

                required property string characterId
                required property string name
                required property bool selected

                objectName: "card-" + characterId
                Layout.fillWidth: true
                Layout.minimumWidth: 10
                Layout.alignment: Qt.AlignHCenter | Qt.AlignTop
                spacing: Theme.spacingSmall

                CharacterPortraitTile {
                    // Smaller in a narrow column, so that the five cards never overlap.
                    readonly property real side: Math.min(
                        64, (cardGrid.width - 4 * cardGrid.columnSpacing) / cardGrid.columns)

                    characterId: card.characterId
                    Layout.preferredWidth: side
                    Layout.preferredHeight: side
                    Layout.alignment: Qt.AlignHCenter

                    Rectangle {
                        objectName: "outline"
                        anchors.fill: parent
                        radius: Theme.radius
                        color: "transparent"
                        border.width: card.selected ? 2.5 : 1
                        border.color: card.selected ? Theme.yellow : Theme.whiteAt(0.15)
                    }
                }

                Text {
                    objectName: "cardName"
                    text: card.name
                    textFormat: Text.PlainText
                    color: section.ink
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignHCenter
                    Layout.fillWidth: true
                    font.family: Theme.fontRounded
                    font.pixelSize: Theme.subheadlineSize
                    font.bold: true
                }

                TapHandler {
                    onTapped: cast.select(card.characterId)
                }
            }
        }
    }

    RowLayout {
        Text {
            text: "Name"
            textFormat: Text.PlainText
            color: section.inkAt(0.7)
        }

        NaliaTextField {
            objectName: "nameField"
            Layout.maximumWidth: 180
            Layout.fillWidth: true
            placeholderText: cast.namePlaceholder
            text: cast.nameText
            onTextEdited: cast.setName(text)
        }
    }

    Text {
        objectName: "voiceLine"
        Layout.fillWidth: true
        text: cast.voiceLine
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        color: section.inkAt(0.6)
        font.family: Theme.fontRounded
        font.pixelSize: Theme.subheadlineSize
    }

    Text {
        objectName: "expressionsLine"
        Layout.fillWidth: true
        text: cast.expressionsLine
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        color: Theme.ink
        font.pixelSize: Theme.calloutSize
    }

    NaliaSwitch {
        objectName: "characterColours"
        Layout.fillWidth: true
        text: "Use character's background colours"
        textSize: Theme.calloutSize
        checked: cast.characterColours
        onToggled: cast.setCharacterColours(checked)
    }
}
