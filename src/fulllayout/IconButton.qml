import QtQuick
import Nalia

// The round glass button of the top bar: a symbol, gold and glowing while active.
ArcadePress {
    id: button

    property string symbol
    property bool active: false
    property string help

    implicitWidth: 34
    implicitHeight: 34

    background: GlassBackground {
        radius: width / 2
        tint: button.active ? Theme.gold : "transparent"
        glow: button.active ? Theme.gold : "transparent"
        glowAmount: button.active ? 0.35 : 0
    }
    contentItem: SymbolIcon {
        symbol: button.symbol
        size: 13
        font.weight: Font.DemiBold
        color: button.active ? Theme.gold : Theme.inkAt(0.9)
    }

    PlainToolTip {
        visible: button.hovered
        text: button.help
    }
}
