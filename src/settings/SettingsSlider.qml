import QtQuick
import QtQuick.Layouts
import Nalia

// A labelled slider of the settings over a kept value, with its value text when it has one.
RowLayout {
    id: row

    property alias label: caption.text
    property alias from: slider.from
    property alias to: slider.to
    property real value: 0
    // The value as text beside the slider; none shows when empty.
    property string valueText

    signal moved(real value)

    Layout.fillWidth: true
    spacing: Theme.spacingComfortable

    SettingsLabel {
        id: caption
        Layout.preferredWidth: 150
    }
    NaliaSlider {
        id: slider

        objectName: row.objectName + "Slider"
        Layout.fillWidth: true
        value: row.value
        onMoved: {
            row.moved(value)
            value = Qt.binding(() => row.value)
        }
    }
    Text {
        objectName: row.objectName + "Value"
        visible: row.valueText !== ""
        Layout.preferredWidth: 44
        text: row.valueText
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignRight
        font.family: Theme.fontRounded
        font.pixelSize: Theme.bodySize
        color: Theme.ink
    }
}
