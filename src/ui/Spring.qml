import QtQuick

// A spring of the design, given as response (seconds) and damping fraction, played as an
// eased animation. With `reduced` set the change is immediate.
NumberAnimation {
    property real response: 0.42
    property real damping: 0.86
    property bool reduced: false

    duration: reduced ? 0 : Theme.springDuration(response, damping)
    easing.type: Theme.springOvershoot(damping) > 0 ? Easing.OutBack : Easing.OutCubic
    easing.overshoot: Theme.springOvershoot(damping)
}
