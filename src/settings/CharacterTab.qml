import QtQuick
import QtQuick.Layouts
import Nalia

// Who the companion is: the character and its name, a fixed or automatic expression and the
// personality.
SettingsForm {
    CharacterTabModel {
        id: character
    }

    SettingsSection {
        CharacterPickerSection {
            objectName: "characterPicker"
            Layout.fillWidth: true
            ink: Theme.ink
        }
    }

    SettingsSection {
        title: "Expression"

        SettingsPicker {
            objectName: "expression"
            label: "Expression"
            rows: character.expressionLabels
            chosenIndex: character.expressionIndex
            onChosen: index => character.chooseExpression(index)
        }
    }
    SettingsSection {
        title: "Personality"

        SettingsPicker {
            objectName: "personality"
            label: "Personality"
            rows: character.personaLabels
            chosenIndex: character.personaIndex
            onChosen: index => character.choosePersona(index)
        }
    }
}
