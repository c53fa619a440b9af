import QtQuick
import QtQuick.Controls
import Nalia

// A top-level window of the app in the light or dark look of the settings: its controls,
// menus and pop-ups take their colours from the Theme.
ApplicationWindow {
    color: Theme.window
    font.family: Theme.fontRounded
    palette.window: Theme.window
    palette.active.windowText: Theme.ink
    palette.inactive.windowText: Theme.ink
    palette.base: Theme.paletteBase
    palette.alternateBase: Theme.paletteAlternateBase
    palette.active.text: Theme.ink
    palette.inactive.text: Theme.ink
    palette.button: Theme.paletteButton
    palette.active.buttonText: Theme.ink
    palette.inactive.buttonText: Theme.ink
    palette.highlight: Theme.gold
    palette.highlightedText: Theme.inkOnGold
    palette.placeholderText: Theme.inkSecondary
    palette.mid: Theme.inkAt(0.3)
    palette.dark: Theme.inkAt(0.45)
    // Texts of disabled controls are dimmed, so a disabled button does not read as enabled.
    palette.disabled.buttonText: Theme.inkAt(0.35)
    palette.disabled.text: Theme.inkAt(0.35)
    palette.disabled.windowText: Theme.inkAt(0.35)

    Binding {
        target: Theme
        property: "light"
        value: NaliaSettings.isLight
    }
}
