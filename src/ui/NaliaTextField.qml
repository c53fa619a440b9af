import QtQuick
import QtQuick.Controls
import Nalia

// The app's text field: a rounded glass face that rings gold while it has the keyboard.
TextField {
    id: field

    leftPadding: Theme.spacingMedium
    rightPadding: Theme.spacingMedium
    topPadding: Theme.spacingCompact
    bottomPadding: Theme.spacingCompact
    selectByMouse: true
    font.family: Theme.fontRounded
    font.pixelSize: Theme.bodySize
    color: Theme.ink
    placeholderTextColor: Theme.inkSecondary
    selectionColor: Theme.withOpacity(Theme.gold, 0.55)
    selectedTextColor: Theme.inkOnGold
    opacity: enabled ? 1 : Theme.disabledOpacity

    background: ControlFace {
        implicitWidth: 160
        implicitHeight: 30
        hovered: field.hovered
        focused: field.activeFocus
    }
}
