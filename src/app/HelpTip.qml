pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Nalia

// The help tip of the button it is put in, made the first time the pointer comes by.
Loader {
    id: tip

    property string text
    readonly property AbstractButton button: parent as AbstractButton

    active: button !== null && button.hovered && text.length > 0
    sourceComponent: PlainToolTip {
        parent: tip.button
        text: tip.text
        visible: tip.button.hovered
    }
}
