import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import Nalia

// A labelled colour well of the settings panel: a click opens the colour chooser (no
// opacity), and a colour chosen there is handed on.
RowLayout {
    id: row

    required property string title
    required property color color

    signal picked(color color)

    spacing: Theme.spacingCompact

    InkText {
        text: row.title
        size: 12
    }
    AbstractButton {
        objectName: "well"
        implicitWidth: 34
        implicitHeight: 20
        focusPolicy: Qt.NoFocus
        background: Rectangle {
            radius: Theme.radiusSwatch
            color: row.color
            border.width: 1
            border.color: Theme.inkAt(0.3)
        }
        onClicked: {
            chooser.selectedColor = row.color
            chooser.open()
        }
    }
    ColorDialog {
        id: chooser

        title: row.title
        onAccepted: row.picked(selectedColor)
    }
}
