pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Nalia

// A button of the main window's toolbar: a symbol and a title, with a help tip.
ArcadePress {
    id: button

    required property string symbol
    required property string title
    required property string help

    hoverScale: 1.05
    leftPadding: Theme.spacing
    rightPadding: Theme.spacing
    topPadding: 5
    bottomPadding: 5

    background: Rectangle {
        radius: Theme.radiusSmall
        color: button.hovered ? Theme.inkAt(0.1) : "transparent"
    }
    contentItem: RowLayout {
        spacing: 5

        SymbolIcon {
            symbol: button.symbol
            size: 13
        }
        Text {
            text: button.title
            textFormat: Text.PlainText
            font.family: Theme.fontRounded
            font.pixelSize: Theme.bodySize
            font.weight: Font.DemiBold
            color: Theme.ink
        }
    }

    HelpTip {
        host: button
        text: button.help
    }
}
