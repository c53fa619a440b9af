pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Nalia

// What each key does.
SettingsForm {
    ShortcutLegend {
        id: legend
    }

    Repeater {
        model: legend.sections

        SettingsSection {
            id: group

            required property var modelData

            title: modelData.title

            Repeater {
                model: group.modelData.rows

                Item {
                    id: row

                    required property var modelData

                    objectName: "legendRow"
                    Layout.fillWidth: true
                    implicitHeight: 22

                    Text {
                        objectName: "legendAction"
                        anchors.left: parent.left
                        anchors.right: keys.left
                        anchors.rightMargin: Theme.spacingComfortable
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.modelData.action
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.family: Theme.fontRounded
                        font.pixelSize: Theme.bodySize
                        color: Theme.ink
                    }
                    Text {
                        id: keys

                        objectName: "legendKeys"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.modelData.keys
                        textFormat: Text.PlainText
                        font.family: "monospace"
                        font.pixelSize: Theme.calloutSize
                        color: Theme.inkSecondary
                    }
                }
            }
        }
    }
}
