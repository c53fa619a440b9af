import QtQuick
import Nalia

// The gold heading of a dock card: its symbol and its title in small capitals.
Row {
    id: heading

    required property string symbol
    required property string title

    spacing: Theme.spacingSmall

    SymbolIcon {
        anchors.verticalCenter: parent.verticalCenter
        symbol: heading.symbol
        size: 10
        color: Theme.goldInk
    }
    InkText {
        anchors.verticalCenter: parent.verticalCenter
        text: heading.title
        size: 10
        font.weight: Font.Black
        font.letterSpacing: 1
        color: Theme.goldInk
    }
}
