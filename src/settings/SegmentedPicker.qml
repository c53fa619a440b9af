import QtQuick
import QtQuick.Layouts
import Nalia

// A labelled row of segments of which one is chosen.
RowLayout {
    id: row

    property alias label: caption.text
    property var rows
    property int chosenIndex: -1

    signal chosen(int index)

    Layout.fillWidth: true
    spacing: Theme.spacingComfortable

    SettingsLabel {
        id: caption
        Layout.fillWidth: true
    }
    NaliaSegments {
        Layout.preferredWidth: 260
        labels: row.rows
        currentIndex: row.chosenIndex
        namePrefix: row.objectName + "_"
        onChosen: index => row.chosen(index)
    }
}
