import QtQuick
import QtQuick.Controls
import Nalia

// A push button of the settings panel, with a symbol before its title when it has one.
Button {
    id: button

    property string symbol

    focusPolicy: Qt.NoFocus
    contentItem: Row {
        spacing: 5

        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: button.symbol !== ""
            symbol: button.symbol || "checkmark"
            size: 11
            color: Theme.ink
        }
        InkText {
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            size: 12
        }
    }
    background: Rectangle {
        implicitHeight: 26
        radius: 7
        color: button.down ? Theme.inkAt(0.22) : Theme.inkAt(0.12)
        border.width: 0.5
        border.color: Theme.inkAt(0.2)
    }
}
