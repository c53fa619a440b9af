import QtQuick
import QtQuick.Controls
import Nalia

// The press style of the views' buttons: it shrinks while pressed, grows a little and
// brightens under the pointer. With reduced motion it keeps its size and only brightens.
// Buttons never take the keyboard focus, so Space never presses the last one clicked.
AbstractButton {
    id: button

    // The scale under the pointer; each button gives its own.
    property real hoverScale: 1.04
    readonly property real hoverFactor: !Theme.reduceMotion && hovered && !pressed ? hoverScale : 1

    focusPolicy: Qt.NoFocus
    hoverEnabled: true

    scale: !Theme.reduceMotion && pressed ? 0.93 : 1
    transform: Scale {
        origin.x: button.width / 2
        origin.y: button.height / 2
        xScale: button.hoverFactor
        yScale: button.hoverFactor

        Behavior on xScale {
            enabled: !Theme.reduceMotion
            Spring { response: 0.32; damping: 0.72 }
        }
        Behavior on yScale {
            enabled: !Theme.reduceMotion
            Spring { response: 0.32; damping: 0.72 }
        }
    }
    Behavior on scale {
        enabled: !Theme.reduceMotion
        Spring { response: 0.26; damping: 0.58 }
    }

    // The effect's module takes a while to load, so it is loaded at the first hover rather
    // than while the window starts.
    property Component brightening: null

    onHoveredChanged: {
        if (hovered && !brightening)
            brightening = Qt.createComponent("HoverBrightness.qml", Component.Asynchronous)
    }
    layer.enabled: hovered && !pressed && brightening !== null
        && brightening.status === Component.Ready
    layer.effect: brightening
}
