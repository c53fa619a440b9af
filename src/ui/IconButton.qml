import QtQuick
import QtQuick.Controls
import Nalia

// A round glass button with one symbol, gold and glowing while active; its tip names what a
// click does.
AbstractButton {
    id: button

    required property string symbol
    property bool active: false
    property string help

    implicitWidth: 34
    implicitHeight: 34
    focusPolicy: Qt.NoFocus
    hoverEnabled: true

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
        color: button.active ? Theme.goldInk : Theme.inkAt(0.9)
    }

    PlainToolTip {
        visible: button.hovered && button.help.length > 0
        text: button.help
    }
}
