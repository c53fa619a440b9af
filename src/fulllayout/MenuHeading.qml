import QtQuick
import Nalia

// The title of a section of the full window's small menus.
Text {
    property string title

    leftPadding: Theme.spacing
    topPadding: Theme.spacingCompact
    bottomPadding: Theme.spacingTiny
    text: title
    textFormat: Text.PlainText
    font.family: Theme.fontRounded
    font.pixelSize: Theme.captionSize
    font.weight: Font.Bold
    color: Theme.inkAt(0.55)
}
