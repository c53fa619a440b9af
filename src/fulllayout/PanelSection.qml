import QtQuick
import Nalia

// The gold heading of a group of rows in the settings panel, in capitals.
InkText {
    required property string title

    text: title.toUpperCase()
    size: 10
    font.weight: Font.Black
    font.letterSpacing: 1.2
    color: Theme.goldInk
}
