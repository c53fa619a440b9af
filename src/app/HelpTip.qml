pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Nalia

// The help tip of the button it is put in, made while the pointer is over the button.
Instantiator {
    id: tip

    required property AbstractButton host
    property string text

    model: host.hovered && text.length > 0 ? 1 : 0
    delegate: PlainToolTip {
        parent: tip.host
        text: tip.text
        visible: true
    }
}
