pragma ComponentBehavior: Bound
import QtQuick
import Nalia

// Six suggestions for the time of day, in a row that scrolls sideways; a tap sends one as the
// user's own message.
ListView {
    id: prompts

    readonly property QuickPromptsModel viewModel: promptsModel

    orientation: ListView.Horizontal
    spacing: 7
    leftMargin: 2
    rightMargin: 2
    implicitHeight: 38
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    model: promptsModel.prompts

    QuickPromptsModel {
        id: promptsModel

        controller: NaliaController
    }

    delegate: ArcadePress {
        id: chip

        required property var modelData

        objectName: "prompt:" + modelData.text
        y: 4
        implicitWidth: label.implicitWidth + 24
        implicitHeight: 30
        background: GlassBackground {
            radius: height / 2
        }
        Row {
            id: label

            anchors.centerIn: parent
            spacing: 5

            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                symbol: chip.modelData.symbol
                size: 10.5
                font.bold: true
                color: Theme.goldInk
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: chip.modelData.text
                textFormat: Text.PlainText
                font.family: Theme.fontRounded
                font.pixelSize: Theme.calloutSize
                font.weight: Font.Medium
                color: Theme.inkAt(0.92)
            }
        }

        onClicked: promptsModel.send(modelData.text)
    }
}
