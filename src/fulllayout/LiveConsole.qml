import QtQuick
import QtQuick.Layouts
import Nalia

// The strip of a hands-free conversation: the orb, what she is doing, and End.
Item {
    id: liveConsole

    property color accent: Theme.gold
    property real level: 0

    implicitHeight: row.implicitHeight + 20

    LiveConsoleModel {
        id: consoleModel

        controller: NaliaController
    }

    GlassBackground {
        anchors.fill: parent
        radius: Theme.radiusCard
        glow: consoleModel.stateColor
        glowAmount: consoleModel.glowAmount
    }

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.leftMargin: Theme.spacingRoomy
        anchors.rightMargin: Theme.spacingRoomy
        anchors.topMargin: Theme.spacingMedium
        anchors.bottomMargin: Theme.spacingMedium
        spacing: Theme.spacingRoomy

        LiveOrb {
            Layout.preferredWidth: 54
            Layout.preferredHeight: 54
            liveState: consoleModel.liveState
            level: liveConsole.level
            accent: liveConsole.accent
            size: 54
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 3

            Text {
                objectName: "consoleTitle"
                Layout.fillWidth: true
                text: consoleModel.title
                textFormat: Text.PlainText
                font.family: Theme.fontRounded
                font.pixelSize: Theme.cardTitleSize
                font.weight: Font.DemiBold
                color: Theme.ink
                elide: Text.ElideRight
            }
            Text {
                objectName: "consoleDetail"
                Layout.fillWidth: true
                text: consoleModel.detail
                textFormat: Text.PlainText
                font.family: Theme.fontRounded
                font.pixelSize: Theme.calloutSize
                font.weight: Font.Medium
                color: Theme.inkAt(0.7)
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
        ArcadePress {
            id: end

            objectName: "endButton"
            implicitWidth: endLabel.implicitWidth + 28
            implicitHeight: endLabel.implicitHeight + 16
            background: Rectangle {
                radius: height / 2
                gradient: Gradient {
                    GradientStop { position: 0; color: Theme.liveRedTop }
                    GradientStop { position: 1; color: Theme.liveRedBottom }
                }
            }
            Row {
                id: endLabel

                anchors.centerIn: parent
                spacing: 5

                SymbolIcon {
                    symbol: "phone.down.fill"
                    size: 12
                    font.bold: true
                    color: Theme.white
                }
                Text {
                    text: "End"
                    textFormat: Text.PlainText
                    font.family: Theme.fontRounded
                    font.pixelSize: Theme.calloutSize
                    font.bold: true
                    color: Theme.white
                }
            }

            onClicked: consoleModel.end()

            PlainToolTip {
                visible: end.hovered
                text: AppShortcuts.hint("End live mode", AppShortcuts.Live)
            }
        }
    }
}
