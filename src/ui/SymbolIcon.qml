import QtQuick
import Nalia

// One symbol of the views' vocabulary (a name of the Symbols table), drawn as its glyph.
Text {
    required property string symbol
    // The size of the symbol as a text size of the design, in points.
    property real size: Theme.bodySize

    text: Symbols.glyph(symbol)
    textFormat: Text.PlainText
    font.family: Symbols.fontFamily
    font.pixelSize: Math.round(size * 1.25)
    color: Theme.ink
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
}
