import QtQuick
import Nalia

// The face of a button that plays something: its title beside the play symbol.
Row {
    id: label

    required property string title
    property color color: Theme.ink

    spacing: 5

    SymbolIcon {
        anchors.verticalCenter: parent.verticalCenter
        symbol: "play.fill"
        size: Theme.calloutSize
        color: label.color
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: label.title
        textFormat: Text.PlainText
        font.family: Theme.fontRounded
        font.pixelSize: Theme.bodySize
        color: label.color
    }
}
