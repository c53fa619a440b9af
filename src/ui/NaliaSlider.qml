import QtQuick
import QtQuick.Controls
import Nalia

// The app's slider: a thin track, gold up to the round white handle. On a coloured card the
// caller gives the fill and the track in white.
Slider {
    id: slider

    property real handleSize: 16
    property color fill: Theme.gold
    property color track: Theme.inkAt(0.15)

    focusPolicy: Qt.NoFocus
    padding: 0
    implicitHeight: handleSize + 2

    background: Rectangle {
        x: slider.leftPadding
        y: slider.topPadding + slider.availableHeight / 2 - height / 2
        width: slider.availableWidth
        height: 4
        radius: height / 2
        color: slider.track

        Rectangle {
            width: slider.visualPosition * parent.width
            height: parent.height
            radius: Theme.radiusTrack
            color: slider.fill
        }
    }
    handle: Rectangle {
        x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
        y: slider.topPadding + slider.availableHeight / 2 - height / 2
        width: slider.handleSize
        height: slider.handleSize
        radius: slider.handleSize / 2
        color: Theme.white
        border.width: 0.5
        border.color: Theme.blackAt(0.25)
    }
}
