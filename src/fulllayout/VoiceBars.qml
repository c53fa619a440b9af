pragma ComponentBehavior: Bound
import QtQuick
import Nalia

// Seven short bars that follow the voice level; dimmed while she is not speaking.
Row {
    id: bars

    property real level: 0
    property color color: Theme.gold
    property bool active: false
    property alias widths: shape.widths
    property alias shapes: shape.shapes

    height: 16
    spacing: Theme.spacingTiny
    opacity: active ? 1 : 0.28

    VoiceBarsShape {
        id: shape

        level: bars.level
    }

    Repeater {
        model: shape.barWidths.length

        Rectangle {
            required property int index

            objectName: "bar"
            anchors.verticalCenter: bars.verticalCenter
            width: shape.barWidths[index]
            height: shape.barHeights[index]
            radius: width / 2
            gradient: Gradient {
                GradientStop { position: 0; color: bars.color }
                GradientStop { position: 1; color: Theme.withOpacity(bars.color, 0.65) }
            }

            Behavior on height {
                enabled: !Theme.reduceMotion
                NumberAnimation { duration: 70; easing.type: Easing.OutQuad }
            }
        }
    }
}
