import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nalia

// One row of the full window's small menus: a symbol (or none) and a plain-text title.
AbstractButton {
    id: row

    property string symbol
    property string title

    focusPolicy: Qt.NoFocus
    hoverEnabled: true
    implicitWidth: Math.max(160, content.implicitWidth + 20)
    implicitHeight: 26

    background: Rectangle {
        radius: Theme.radiusTiny
        color: row.hovered ? Theme.withOpacity(Theme.gold, 0.25) : "transparent"
    }
    RowLayout {
        id: content

        anchors.fill: parent
        spacing: Theme.spacing

        SymbolIcon {
            Layout.leftMargin: Theme.spacing
            Layout.preferredWidth: 16
            visible: row.symbol !== ""
            symbol: row.symbol !== "" ? row.symbol : "circle"
            size: 11
        }
        Text {
            Layout.fillWidth: true
            Layout.leftMargin: row.symbol === "" ? 8 : 0
            Layout.rightMargin: Theme.spacing
            text: row.title
            textFormat: Text.PlainText
            font.family: Theme.fontRounded
            font.pixelSize: Theme.calloutSize
            color: Theme.ink
            elide: Text.ElideRight
        }
    }
}
