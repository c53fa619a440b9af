import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The content of one settings tab: its sections in a column that scrolls when it is taller
// than the window.
Flickable {
    id: form

    default property alias sections: column.data

    clip: true
    contentWidth: width
    contentHeight: column.implicitHeight + 40
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    ColumnLayout {
        id: column

        x: 20
        y: 20
        width: form.width - 40
        spacing: 18
    }
}
