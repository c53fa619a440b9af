import QtQuick
import QtQuick.Controls
import Nalia

// The app's text area: the text field's rounded glass face and gold focus ring, for text of
// several lines.
TextArea {
    id: area

    leftPadding: 10
    rightPadding: 10
    topPadding: 6
    bottomPadding: 6
    selectByMouse: true
    wrapMode: TextEdit.Wrap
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
        hovered: area.hovered
        focused: area.activeFocus
    }
}
