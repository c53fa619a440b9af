pragma ComponentBehavior: Bound
import QtQuick

// The small equaliser beside the music source: one capsule per height, each eased to its new
// height as the music centre's levels change.
Row {
    id: bars

    // Bar heights in points.
    property list<real> heights
    property color color

    height: 10
    spacing: 1.8

    Repeater {
        model: bars.heights.length

        Rectangle {
            required property int index

            objectName: "bar" + index
            anchors.verticalCenter: parent.verticalCenter
            width: 2
            height: bars.heights[index] ?? 3
            radius: width / 2
            color: bars.color

            Behavior on height {
                NumberAnimation {
                    duration: 120
                    easing.type: Easing.OutCubic
                }
            }
        }
    }
}
