import QtQuick
import QtQuick.Layouts
import Nalia

// A side panel's frame: the glass, a header with the panel's symbol and title, its own actions
// and the close button, and below it the panel's content as a column.
Item {
    id: frame

    property string symbol
    property string title
    property int titleWeight: Font.DemiBold
    property alias spacing: column.spacing
    // The header's buttons, between the title and the close button.
    property alias actions: actionRow.data
    default property alias content: column.data

    signal closeRequested

    GlassBackground {
        anchors.fill: parent
        radius: Theme.radiusCard
    }

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: Theme.spacingRoomy
        spacing: Theme.spacingMedium

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing

            SymbolIcon {
                symbol: frame.symbol
                size: 13
            }
            Text {
                objectName: "panelTitle"
                text: frame.title
                textFormat: Text.PlainText
                font.family: Theme.fontRounded
                font.pixelSize: Theme.title3Size
                font.weight: frame.titleWeight
                color: Theme.ink
            }
            Item {
                Layout.fillWidth: true
            }
            RowLayout {
                id: actionRow

                spacing: Theme.spacing
            }
            CloseButton {
                objectName: "closeButton"
                onClicked: frame.closeRequested()
            }
        }
    }
}
