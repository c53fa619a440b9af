pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Nalia

// The top bar's character menu: switch character, lock an expression on the current one, or
// let the face follow the mood again.
AbstractButton {
    id: switcher

    readonly property CharacterSwitcherModel viewModel: characters

    focusPolicy: Qt.NoFocus
    hoverEnabled: true
    implicitWidth: label.implicitWidth + 20
    implicitHeight: label.implicitHeight + 12

    CharacterSwitcherModel {
        id: characters
    }

    background: Rectangle {
        radius: height / 2
        color: Theme.whiteAt(0.1)
    }

    Row {
        id: label

        anchors.centerIn: parent
        spacing: 5

        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            symbol: "person.2.fill"
            size: 11
            font.bold: true
        }
        Text {
            objectName: "characterName"
            anchors.verticalCenter: parent.verticalCenter
            text: characters.name
            textFormat: Text.PlainText
            font.family: Theme.fontRounded
            font.pixelSize: Theme.calloutSize
            font.bold: true
            color: Theme.ink
        }
        Text {
            objectName: "lockedEmoji"
            anchors.verticalCenter: parent.verticalCenter
            visible: characters.emoji !== ""
            text: characters.emoji
            textFormat: Text.PlainText
            font.family: Theme.fontEmoji
            font.pixelSize: Theme.subheadlineSize
        }
    }

    onClicked: menu.open()

    PlainToolTip {
        visible: switcher.hovered && !menu.visible
        text: "Switch character or pick a facial expression"
    }

    Popup {
        id: menu

        objectName: "characterMenu"
        y: switcher.height + 4
        padding: Theme.spacingSmall
        background: Rectangle {
            radius: Theme.radiusSmall
            color: Theme.popupFill
            border.width: 1
            border.color: Theme.inkAt(0.12)
        }
        contentItem: Column {
            spacing: 1

            MenuHeading {
                title: "Character"
            }
            Repeater {
                model: characters.characters

                MenuRow {
                    required property var modelData
                    required property int index

                    objectName: "character:" + index
                    width: parent?.width ?? 0 // none while the menu is taken down
                    symbol: modelData.symbol
                    title: modelData.label
                    onClicked: {
                        menu.close()
                        characters.chooseCharacter(index)
                    }
                }
            }
            MenuHeading {
                title: "Expression"
            }
            MenuRow {
                objectName: "autoExpression"
                width: parent.width
                symbol: characters.autoSymbol
                title: characters.autoTitle
                onClicked: {
                    menu.close()
                    characters.chooseAuto()
                }
            }
            Repeater {
                model: characters.expressions

                MenuRow {
                    required property string modelData
                    required property int index

                    objectName: "expression:" + index
                    width: parent?.width ?? 0 // none while the menu is taken down
                    title: modelData
                    onClicked: {
                        menu.close()
                        characters.chooseExpression(index)
                    }
                }
            }
        }
    }
}
