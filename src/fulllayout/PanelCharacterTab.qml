import QtQuick
import QtQuick.Layouts
import Nalia

// The Character tab of the settings panel: who the companion is, how the stage frames her,
// and her size and place on it.
ColumnLayout {
    id: tab

    required property NaliaController c
    readonly property NaliaSettings settings: c.settings

    spacing: Theme.spacingRoomy

    PanelCharacterModel {
        id: character

        controller: tab.c
    }

    CharacterPickerSection {
        objectName: "characterPicker"
        Layout.fillWidth: true
        ink: Theme.ink
    }

    PanelSection {
        title: "Framing"
    }
    NaliaSegments {
        objectName: "framing"
        namePrefix: "segment"
        Layout.fillWidth: true
        labels: ["Close-up", "Full stage"]
        currentIndex: character.framing
        onChosen: index => character.framing = index
    }

    PanelSection {
        title: "Size & position"
    }
    PanelSlider {
        objectName: "size"
        Layout.fillWidth: true
        title: "Size"
        valueText: character.sizeText
        value: tab.settings.characterScale
        from: 0.6
        to: 1.3
        onMoved: value => tab.settings.characterScale = value
    }
    PanelSlider {
        objectName: "x"
        Layout.fillWidth: true
        title: "Left / right"
        valueText: character.xText
        value: tab.settings.characterX
        from: -1
        to: 1
        onMoved: value => tab.settings.characterX = value
    }
    PanelSlider {
        objectName: "y"
        Layout.fillWidth: true
        title: "Up / down"
        valueText: character.yText
        value: tab.settings.characterY
        from: -1
        to: 1
        onMoved: value => tab.settings.characterY = value
    }
    NaliaButton {
        objectName: "resetPosition"
        text: "Reset position"
        onClicked: character.resetPosition()
    }
    InkText {
        Layout.fillWidth: true
        text: "Tip: click Nalia for a playful reaction. Her mouth uses hand-matched drawn mouth shapes for clean lip-sync."
        size: 10.5
        inkOpacity: 0.6
        wrapMode: Text.Wrap
    }
}
