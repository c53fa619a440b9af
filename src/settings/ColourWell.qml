import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nalia

// A labelled colour of the settings; a click opens the colour dialog.
RowLayout {
    id: row

    property alias label: caption.text
    property color colour

    signal picked

    Layout.fillWidth: true
    spacing: 12

    SettingsLabel {
        id: caption
        Layout.fillWidth: true
    }
    Button {
        objectName: row.objectName + "Well"
        focusPolicy: Qt.NoFocus
        implicitWidth: 52
        implicitHeight: 26
        onClicked: row.picked()

        contentItem: Rectangle {
            radius: 4
            color: row.colour
            border.width: 1
            border.color: Theme.inkAt(0.25)
        }
    }
}
