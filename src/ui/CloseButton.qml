import QtQuick
import QtQuick.Controls
import Nalia

// The small round close button in a side panel's header. It plays no sound.
AbstractButton {
    id: button

    implicitWidth: 22
    implicitHeight: 22
    focusPolicy: Qt.NoFocus
    hoverEnabled: true

    background: Rectangle {
        radius: width / 2
        color: Theme.whiteAt(0.12)
    }
    contentItem: SymbolIcon {
        symbol: "xmark"
        size: 10
        font.bold: true
        color: Theme.inkAt(0.7)
    }

    PlainToolTip {
        visible: button.hovered
        text: qsTr("Close (Esc)")
    }
}
