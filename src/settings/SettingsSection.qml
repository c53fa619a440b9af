import QtQuick
import QtQuick.Layouts
import Nalia

// A titled group of a settings form: the title above a rounded card that holds the rows.
ColumnLayout {
    id: section

    property string title
    default property alias rows: card.data

    Layout.fillWidth: true
    spacing: Theme.spacingCompact

    Text {
        visible: section.title !== ""
        Layout.leftMargin: Theme.spacingSmall
        text: section.title
        textFormat: Text.PlainText
        font.family: Theme.fontRounded
        font.pixelSize: Theme.calloutSize
        font.weight: Font.DemiBold
        color: Theme.inkSecondary
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: card.implicitHeight + 20
        radius: Theme.radiusMedium
        color: Theme.inkAt(0.05)
        border.width: 1
        border.color: Theme.inkAt(0.08)

        ColumnLayout {
            id: card

            anchors.fill: parent
            anchors.margins: Theme.spacingMedium
            anchors.leftMargin: Theme.spacingRoomy
            anchors.rightMargin: Theme.spacingRoomy
            spacing: Theme.spacingMedium
        }
    }
}
