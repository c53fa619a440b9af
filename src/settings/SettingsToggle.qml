import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nalia

// A labelled switch of the settings. It always shows `on`, the value where it is kept: a flip
// asks for the new value, and the switch goes back to `on` at once, so a request that was not
// granted shows as such.
RowLayout {
    id: row

    property alias label: caption.text
    property bool on: false

    signal flipped(bool wanted)

    Layout.fillWidth: true
    spacing: Theme.spacingComfortable

    SettingsLabel {
        id: caption
        Layout.fillWidth: true
    }
    NaliaSwitch {
        id: toggle

        objectName: row.objectName + "Switch"
        checked: row.on
        onToggled: {
            row.flipped(checked)
            checked = Qt.binding(() => row.on)
        }
    }
}
