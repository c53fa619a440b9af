import QtQuick
import Nalia

// The face every control of the kit stands on: a rounded fill that answers the pointer, inside
// a glass edge (light above, shadow below), and a ring around it while the control has the
// keyboard's focus. A control that is chosen or prominent gives its own fill.
Item {
    id: face

    property real radius: Theme.radiusSmall
    property bool hovered: false
    property bool pressed: false
    property bool focused: false
    // Replaces the resting fill when set (a chosen segment, a prominent button).
    property color fill: "transparent"

    readonly property bool filled: fill.a > 0

    implicitWidth: 80
    implicitHeight: 28

    Rectangle {
        objectName: "focusRing"
        anchors.fill: parent
        anchors.margins: -3
        radius: face.radius + 3
        visible: face.focused
        color: "transparent"
        border.width: 2
        border.color: Theme.focusRing
    }
    Rectangle {
        id: fillRect

        readonly property color rest: face.pressed ? (face.filled ? Qt.darker(face.fill, 1.12)
                                                                 : Theme.controlFillPressed)
                                    : face.filled ? (face.hovered ? Qt.lighter(face.fill, 1.06) : face.fill)
                                    : face.hovered ? Theme.controlFillHover : Theme.controlFill

        objectName: "controlFill"
        anchors.fill: parent
        radius: face.radius
        border.width: 1
        border.color: Theme.controlEdge
        // The glass's sheen: a touch lighter at the top, none while pressed.
        gradient: Gradient {
            GradientStop {
                position: 0
                color: face.pressed ? fillRect.rest : Qt.tint(fillRect.rest, Theme.controlSheen)
            }
            GradientStop {
                position: 1
                color: fillRect.rest
            }
        }
    }
}
