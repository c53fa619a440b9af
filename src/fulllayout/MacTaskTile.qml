import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nalia

// One one-tap task of the desktop card: a gold symbol over its label, sharing the grid's row
// equally with its neighbours.
AbstractButton {
    id: tile

    required property string symbol
    required property string title

    Layout.fillWidth: true
    Layout.preferredWidth: 1
    Layout.minimumWidth: 10
    focusPolicy: Qt.NoFocus
    topPadding: 7
    bottomPadding: 7
    background: Rectangle {
        radius: Theme.radiusMedium
        color: Theme.whiteAt(0.08)
        border.width: 0.6
        border.color: Theme.whiteAt(0.14)
    }
    contentItem: Column {
        spacing: 3

        SymbolIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            symbol: tile.symbol
            size: 12
            font.weight: Font.DemiBold
            color: Theme.goldInk
        }
        InkText {
            objectName: "label"
            width: parent.width
            text: tile.title
            size: 9.5
            font.weight: Font.Medium
            inkOpacity: 0.9
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
        }
    }
}
