pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nalia

// What the companion remembers about the user: add a fact, remove any.
SettingsForm {
    id: tab

    // Kept by the window, so a half-typed fact survives a visit to another tab.
    required property MemoryTabModel memory

    SettingsSection {
        title: "Add"

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing

            NaliaTextField {
                objectName: "newFact"
                Layout.fillWidth: true
                placeholderText: "Something to remember"
                text: tab.memory.newFact
                onTextEdited: tab.memory.newFact = text
                onAccepted: tab.memory.addFact()
            }
            NaliaButton {
                objectName: "addFact"
                text: "Add"
                enabled: tab.memory.canAdd
                onClicked: tab.memory.addFact()
            }
        }
    }
    SettingsSection {
        title: "Remembered"

        SettingsLabel {
            objectName: "nothingYet"
            visible: tab.memory.facts.count === 0
            text: "Nothing yet"
            color: Theme.inkSecondary
        }
        Repeater {
            model: tab.memory.facts

            RowLayout {
                id: fact

                required property string factId
                required property string text

                objectName: "fact"
                Layout.fillWidth: true
                spacing: Theme.spacing

                SettingsLabel {
                    Layout.fillWidth: true
                    text: fact.text
                }
                AbstractButton {
                    objectName: "deleteFact"
                    focusPolicy: Qt.NoFocus
                    onClicked: tab.memory.deleteFact(fact.factId)

                    contentItem: SymbolIcon {
                        symbol: "minus.circle"
                        color: Theme.inkAt(0.7)
                    }
                }
            }
        }
    }
}
