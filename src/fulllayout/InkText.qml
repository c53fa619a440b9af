import QtQuick
import Nalia

// A text of the full window's cards and settings panel: plain, in the rounded face and the ink
// colour at `inkOpacity`.
Text {
    property real size: 12
    property real inkOpacity: 1

    textFormat: Text.PlainText
    font.family: Theme.fontRounded
    font.pixelSize: Math.round(size)
    color: Theme.inkAt(inkOpacity)
}
