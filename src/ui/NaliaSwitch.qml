import QtQuick
import QtQuick.Controls
import Nalia

// The app's switch: a round knob on a capsule track, gold while on, with its title before it
// when it has one.
Switch {
    id: control

    property real textSize: Theme.bodySize

    focusPolicy: Qt.NoFocus
    spacing: Theme.spacingMedium
    padding: 0
    opacity: enabled ? 1 : Theme.disabledOpacity

    indicator: Item {
        x: control.width - width
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: 38
        implicitHeight: 22

        ControlFace {
            objectName: "switchTrack"
            anchors.fill: parent
            radius: height / 2
            hovered: control.hovered
            focused: control.visualFocus
            fill: control.checked ? Theme.gold : "transparent"
        }
        // The knob, with a soft shadow under it; it stretches while pressed, as if pushed.
        Rectangle {
            objectName: "switchKnob"
            x: control.checked ? parent.width - width - 3 : 3
            anchors.verticalCenter: parent.verticalCenter
            width: control.down ? 21 : 16
            height: 16
            radius: height / 2
            color: Theme.white
            border.width: Theme.light ? 0.5 : 0
            border.color: Theme.blackAt(0.12)

            Rectangle {
                z: -1
                y: 1
                width: parent.width
                height: parent.height
                radius: parent.radius
                color: Theme.blackAt(0.22)
            }

            Behavior on x {
                enabled: !Theme.reduceMotion
                NumberAnimation {
                    duration: Theme.easeShort
                    easing.type: Easing.OutCubic
                }
            }
            Behavior on width {
                enabled: !Theme.reduceMotion
                NumberAnimation {
                    duration: Theme.easeShort
                }
            }
        }
    }
    contentItem: Text {
        rightPadding: control.indicator.width + control.spacing
        visible: control.text !== ""
        text: control.text
        textFormat: Text.PlainText
        font.family: Theme.fontRounded
        font.pixelSize: control.textSize
        color: Theme.ink
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
    }
}
