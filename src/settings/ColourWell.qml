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
    spacing: Theme.spacingComfortable

    SettingsLabel {
        id: caption
        Layout.fillWidth: true
    }
    AbstractButton {
        id: well

        objectName: row.objectName + "Well"
        focusPolicy: Qt.NoFocus
        implicitWidth: 52
        implicitHeight: 28
        padding: Theme.spacingSmall
        onClicked: row.picked()

        background: ControlFace {
            hovered: well.hovered
            pressed: well.down
        }
        contentItem: Rectangle {
            radius: Theme.radiusSwatch
            color: row.colour
            border.width: 1
            border.color: Theme.inkAt(0.25)
        }
    }
}
