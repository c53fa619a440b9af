import QtQuick
import Nalia

// One side panel as a host shows it: made afresh each time it is shown, so its own fields
// start empty, sliding in from the trailing side and fading with the spring of the panel
// switch; while hidden there is no panel at all.
Item {
    id: slot

    // Whether the panel shows; the host binds it to the controller's panel selection.
    property bool shown: false
    property Component panel
    readonly property alias item: loader.item
    // 0 while hidden, 1 while shown, between the two on the way.
    property real progress: shown ? 1 : 0

    implicitWidth: loader.implicitWidth
    implicitHeight: loader.implicitHeight

    Behavior on progress {
        Spring {
            response: 0.42
            damping: 0.86
            reduced: Theme.reduceMotion
        }
    }

    Component.onCompleted: loader.active = shown
    onShownChanged: {
        if (shown) {
            loader.active = false
            loader.active = true
        } else {
            release()
        }
    }
    // Hidden before it had moved at all, the panel goes at once.
    onProgressChanged: release()

    function release() {
        if (!shown && progress === 0)
            loader.active = false
    }

    Loader {
        id: loader

        active: false
        width: slot.width
        height: slot.height
        sourceComponent: slot.panel
        x: (1 - slot.progress) * 32
        opacity: slot.progress
    }
}
