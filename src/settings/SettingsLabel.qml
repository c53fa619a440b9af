import QtQuick
import Nalia

// The text of a settings row: a control's label or a line of information.
Text {
    textFormat: Text.PlainText
    font.family: Theme.fontRounded
    font.pixelSize: Theme.bodySize
    color: Theme.ink
    wrapMode: Text.Wrap
}
