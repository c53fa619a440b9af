pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nalia

// The app's segmented picker: one segment per label on a rounded glass face, the chosen one
// filled with gold. Each segment is named by `namePrefix` and its label.
ControlFace {
    id: picker

    // The segments' titles, a list of strings.
    required property var labels
    required property int currentIndex
    property string namePrefix
    property real textSize: Theme.calloutSize

    signal chosen(int index)

    implicitWidth: segments.implicitWidth + 4
    implicitHeight: Math.max(28, segments.implicitHeight + 4)
    radius: Theme.radiusSmall

    RowLayout {
        id: segments

        anchors.fill: parent
        anchors.margins: Theme.spacingTiny
        spacing: Theme.spacingTiny

        Repeater {
            model: picker.labels

            AbstractButton {
                id: segment

                required property string modelData
                required property int index
                readonly property bool chosen: index === picker.currentIndex

                objectName: picker.namePrefix + modelData
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                focusPolicy: Qt.NoFocus
                leftPadding: Theme.spacingMedium
                rightPadding: Theme.spacingMedium
                topPadding: Theme.spacingSmall
                bottomPadding: Theme.spacingSmall
                background: Rectangle {
                    radius: Theme.radiusTiny
                    color: segment.chosen ? Theme.gold
                                          : segment.down ? Theme.controlFillPressed
                                          : segment.hovered ? Theme.controlFillHover : "transparent"
                }
                contentItem: Text {
                    text: segment.modelData
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    // Two lines where the picker is narrow.
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    font.family: Theme.fontRounded
                    font.pixelSize: picker.textSize
                    font.weight: Font.DemiBold
                    color: segment.chosen ? Theme.inkOnGold : Theme.ink
                }
                onClicked: picker.chosen(index)
            }
        }
    }
}
