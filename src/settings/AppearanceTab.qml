import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nalia

// The app icon, light or dark, the stage's background, the effects and sounds, and where the
// character stands.
SettingsForm {
    AppearanceTabModel {
        id: look
    }

    SettingsSection {
        title: "App Icon"

        AppIconPicker {
            Layout.fillWidth: true
            icons: AppIconManager
            columns: 3
            size: 76
            ink: Theme.ink
        }
    }
    SegmentedPicker {
        objectName: "appearance"
        Layout.leftMargin: Theme.spacingSmall
        Layout.rightMargin: Theme.spacingSmall
        label: "Appearance"
        rows: look.appearanceLabels
        chosenIndex: look.appearanceIndex
        onChosen: index => look.chooseAppearance(index)
    }
    SettingsSection {
        title: "Background"

        SettingsPicker {
            objectName: "theme"
            label: "Theme"
            rows: look.themeLabels
            chosenIndex: look.themeIndex
            onChosen: index => look.chooseTheme(index)
        }
        ColourWell {
            objectName: "colour1"
            visible: look.showsColours
            label: "Colour 1"
            colour: look.colour1
            onPicked: look.pickColour(1)
        }
        ColourWell {
            objectName: "colour2"
            visible: look.showsColours
            label: "Colour 2"
            colour: look.colour2
            onPicked: look.pickColour(2)
        }
        NaliaButton {
            objectName: "choosePhoto"
            visible: look.showsPhotoButton
            text: "Choose Photo…"
            onClicked: look.choosePhoto()
        }
        SettingsToggle {
            objectName: "gentleMotion"
            label: "Gentle motion"
            on: NaliaSettings.animatedBackground
            onFlipped: wanted => NaliaSettings.animatedBackground = wanted
        }
        SettingsToggle {
            objectName: "characterColours"
            label: "Use character’s colours"
            on: NaliaSettings.characterColours
            onFlipped: wanted => NaliaSettings.characterColours = wanted
        }
    }
    SettingsSection {
        title: "Effects"

        SettingsToggle {
            objectName: "buttonSounds"
            label: "Button sounds"
            on: NaliaSettings.buttonSounds
            onFlipped: wanted => NaliaSettings.buttonSounds = wanted
        }
        SettingsToggle {
            objectName: "arcadeColours"
            label: "Arcade colours (character backgrounds)"
            on: NaliaSettings.arcadeColours
            onFlipped: wanted => NaliaSettings.arcadeColours = wanted
        }
        SettingsToggle {
            objectName: "sparkles"
            label: "Sparkles"
            on: NaliaSettings.sparkles
            onFlipped: wanted => NaliaSettings.sparkles = wanted
        }
        SettingsToggle {
            objectName: "glints"
            label: "Eye glints"
            on: NaliaSettings.glints
            onFlipped: wanted => NaliaSettings.glints = wanted
        }
        SettingsToggle {
            objectName: "aura"
            label: "Glow"
            on: NaliaSettings.aura
            onFlipped: wanted => NaliaSettings.aura = wanted
        }
        SettingsToggle {
            objectName: "accentFollowsMood"
            label: "Accent follows mood"
            on: NaliaSettings.accentFollowsMood
            onFlipped: wanted => NaliaSettings.accentFollowsMood = wanted
        }
    }
    SettingsSection {
        title: "Character Position"

        SettingsSlider {
            objectName: "size"
            label: "Size"
            from: 0.6
            to: 1.6
            value: NaliaSettings.characterScale
            onMoved: value => NaliaSettings.characterScale = value
        }
        SettingsSlider {
            objectName: "horizontal"
            label: "Horizontal"
            from: -300
            to: 300
            value: NaliaSettings.characterX
            onMoved: value => NaliaSettings.characterX = value
        }
        SettingsSlider {
            objectName: "vertical"
            label: "Vertical"
            from: -300
            to: 300
            value: NaliaSettings.characterY
            onMoved: value => NaliaSettings.characterY = value
        }
        NaliaButton {
            objectName: "resetPosition"
            text: "Reset Position"
            onClicked: look.resetPosition()
        }
    }
}
