import QtQuick
import QtQuick.Layouts
import Nalia

// One figure of the desktop card: a coloured symbol and its value, sharing the row equally
// with its neighbours.
Rectangle {
    id: pill

    required property string icon
    required property string label
    required property color iconColor

    Layout.fillWidth: true
    Layout.preferredWidth: 1
    implicitHeight: row.implicitHeight + 8
    radius: Theme.radiusSmall
    color: Theme.whiteAt(0.08)

    Row {
        id: row

        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 14)
        spacing: Theme.spacingSmall

        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            symbol: pill.icon
            size: 9.5
            font.bold: true
            color: pill.iconColor
        }
        InkText {
            objectName: "value"
            anchors.verticalCenter: parent.verticalCenter
            text: pill.label
            size: 10
            font.weight: Font.DemiBold
        }
    }
}
