import QtQuick
import QtQuick.Controls
import Nalia

// A previous or next button of the music card: a bare symbol with its tooltip.
AbstractButton {
    id: button

    required property string symbol
    required property string help

    focusPolicy: Qt.NoFocus
    hoverEnabled: true
    contentItem: SymbolIcon {
        symbol: button.symbol
        size: 12
        font.bold: true
        color: Theme.inkAt(0.85)
    }

    PlainToolTip {
        visible: button.hovered
        text: button.help
    }
}
