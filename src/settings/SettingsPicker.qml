import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nalia

// A labelled picker row of the settings: its rows are texts, the chosen row comes from where
// the value is kept (-1 shows none), and a choice is handed back as its index.
RowLayout {
    id: row

    property alias label: caption.text
    property alias rows: box.model
    property int chosenIndex: -1
    property color ink: Theme.ink

    signal chosen(int index)

    Layout.fillWidth: true
    spacing: Theme.spacingComfortable

    SettingsLabel {
        id: caption
        Layout.fillWidth: true
        color: row.ink
    }
    NaliaComboBox {
        id: box
        objectName: row.objectName + "Box"
        Layout.preferredWidth: 260
        currentIndex: row.chosenIndex
        onActivated: index => {
            row.chosen(index)
            currentIndex = Qt.binding(() => row.chosenIndex)
        }
    }
}
