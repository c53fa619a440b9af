import QtQuick
import QtQuick.Controls
import Nalia

// A labelled switch of the settings panel, gold while on.
Switch {
    id: control

    focusPolicy: Qt.NoFocus
    spacing: 8
    padding: 0

    indicator: Rectangle {
        x: control.width - width
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: 32
        implicitHeight: 19
        radius: height / 2
        color: control.checked ? Theme.gold : Theme.inkAt(0.18)

        Rectangle {
            x: control.checked ? parent.width - width - 2 : 2
            anchors.verticalCenter: parent.verticalCenter
            width: 15
            height: 15
            radius: 7.5
            color: "white"

            Behavior on x {
                enabled: !Theme.reduceMotion
                NumberAnimation {
                    duration: Theme.easeShort
                    easing.type: Easing.OutCubic
                }
            }
        }
    }
    contentItem: InkText {
        rightPadding: control.indicator.width + control.spacing
        text: control.text
        size: 12
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
    }
}
