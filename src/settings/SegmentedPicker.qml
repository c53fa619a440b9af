pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nalia

// A labelled row of segments of which one is chosen.
RowLayout {
    id: row

    property alias label: caption.text
    property alias rows: segments.model
    property int chosenIndex: -1

    signal chosen(int index)

    Layout.fillWidth: true
    spacing: 12

    SettingsLabel {
        id: caption
        Layout.fillWidth: true
    }
    Row {
        spacing: 0

        Repeater {
            id: segments

            Button {
                id: segment

                required property string modelData
                required property int index

                objectName: row.objectName + "_" + modelData
                focusPolicy: Qt.NoFocus
                highlighted: index === row.chosenIndex
                text: modelData
                font.family: Theme.fontRounded
                onClicked: row.chosen(segment.index)
            }
        }
    }
}
