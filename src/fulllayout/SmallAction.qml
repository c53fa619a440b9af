import QtQuick
import QtQuick.Controls
import Nalia

// A small symbol button of the caption card's header.
AbstractButton {
    id: action

    property string symbol
    property string help

    focusPolicy: Qt.NoFocus
    hoverEnabled: true
    implicitWidth: 20
    implicitHeight: 20

    contentItem: SymbolIcon {
        symbol: action.symbol
        size: 11
        font.weight: Font.DemiBold
        color: Theme.inkAt(action.hovered ? 0.95 : 0.7)
    }

    PlainToolTip {
        visible: action.hovered
        text: action.help
    }
}
