import QtQuick
import QtQuick.Layouts
import Nalia

// A labelled slider row of the settings panel: the title and the value's text above a gold
// slider. Each move writes the value at once.
ColumnLayout {
    id: row

    required property string title
    required property string valueText
    required property real value
    property real from: 0
    property real to: 1

    signal moved(real value)

    spacing: Theme.spacingTiny

    RowLayout {
        Layout.fillWidth: true

        InkText {
            Layout.fillWidth: true
            text: row.title
            size: 11.5
        }
        InkText {
            objectName: "valueText"
            text: row.valueText
            size: 11.5
            inkOpacity: 0.6
        }
    }
    NaliaSlider {
        objectName: "slider"
        Layout.fillWidth: true
        from: row.from
        to: row.to
        value: row.value
        onMoved: row.moved(value)
    }
}
