pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nalia

// A segmented picker of the settings panel: one segment per label, the chosen one gold.
Rectangle {
    id: picker

    required property list<string> labels
    required property int currentIndex

    signal chosen(int index)

    implicitHeight: 26
    radius: 8
    color: Theme.inkAt(0.08)

    RowLayout {
        anchors.fill: parent
        anchors.margins: 2
        spacing: 2

        Repeater {
            model: picker.labels

            AbstractButton {
                id: segment

                required property string modelData
                required property int index

                objectName: "segment" + index
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                focusPolicy: Qt.NoFocus
                background: Rectangle {
                    radius: 6
                    color: segment.index === picker.currentIndex ? Theme.gold : "transparent"
                }
                contentItem: InkText {
                    text: segment.modelData
                    size: 11.5
                    font.weight: Font.Medium
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: segment.index === picker.currentIndex ? Theme.inkOnGold : Theme.ink
                }
                onClicked: picker.chosen(index)
            }
        }
    }
}
