import QtQuick
import Qt5Compat.GraphicalEffects

// The brightening of a button under the pointer, as the effect of its layer.
BrightnessContrast {
    brightness: 0.04
}
