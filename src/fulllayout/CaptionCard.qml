import QtQuick
import QtQuick.Layouts
import Nalia

// What she is saying: the reply as it streams in, typing dots before its first words, else
// her last reply, cut at its beginning so the newest words stay in view. The header carries
// the name badge, the voice bars, the live-caption mark and the actions on the last reply.
Item {
    id: card

    property color accent: Theme.gold
    property real level: 0
    readonly property CaptionCardModel viewModel: captionModel

    implicitHeight: column.implicitHeight + 24

    CaptionCardModel {
        id: captionModel

        controller: NaliaController
    }

    GlassBackground {
        anchors.fill: parent
        radius: Theme.radiusCard
        tint: Theme.withOpacity(card.accent, 0.4)
        glow: card.accent
        glowAmount: captionModel.glowAmount
    }

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.leftMargin: Theme.spacingExtraLarge
        anchors.rightMargin: Theme.spacingExtraLarge
        anchors.topMargin: Theme.spacingComfortable
        anchors.bottomMargin: Theme.spacingComfortable
        spacing: Theme.spacing

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing

            NameBadge {}
            VoiceBars {
                objectName: "voiceBars"
                level: card.level
                color: card.accent
                active: captionModel.barsActive
            }
            Text {
                objectName: "liveCaption"
                visible: captionModel.live
                text: "live caption"
                textFormat: Text.PlainText
                font.family: Theme.fontRounded
                font.pixelSize: Theme.captionSize
                font.weight: Font.DemiBold
                color: Theme.legible(card.accent)
            }
            Item {
                Layout.fillWidth: true
            }
            SmallAction {
                objectName: "stopAction"
                visible: captionModel.speaking
                symbol: "stop.fill"
                help: "Stop talking (Esc)"
                onClicked: captionModel.stop()
            }
            SmallAction {
                objectName: "saveAction"
                symbol: "note.text.badge.plus"
                help: "Save Nalia's reply to Notes"
                onClicked: captionModel.save()
            }
            SmallAction {
                objectName: "replayAction"
                symbol: "arrow.counterclockwise"
                help: AppShortcuts.hint("Replay voice", AppShortcuts.Replay)
                onClicked: captionModel.replay()
            }
            SmallAction {
                objectName: "copyAction"
                symbol: "doc.on.doc"
                help: AppShortcuts.hint("Copy reply", AppShortcuts.CopyReply)
                onClicked: captionModel.copy()
            }
            SmallAction {
                id: shareAction

                objectName: "shareAction"
                symbol: "square.and.arrow.up"
                help: "Share reply"
                onClicked: shareMenu.open()

                ShareMenu {
                    id: shareMenu

                    y: shareAction.height + 4
                    onCopyChosen: captionModel.copy()
                    onEmailChosen: captionModel.email()
                }
            }
        }

        TypingDots {
            objectName: "typingDots"
            visible: captionModel.typing
            color: card.accent
        }

        // Selectable plain text; the model cuts it to the line limit at its beginning.
        TextEdit {
            id: body

            objectName: "captionText"
            Layout.fillWidth: true
            // The card's width comes from the layout, never from the length of the reply.
            Layout.preferredWidth: 100
            visible: !captionModel.typing
            text: captionModel.fitted(captionModel.text, font, width)
            textFormat: TextEdit.PlainText
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            font.family: Theme.fontRounded
            font.pixelSize: Theme.title2Size
            font.weight: Font.Medium
            color: Theme.ink
            selectionColor: Theme.withOpacity(card.accent, 0.5)
        }
    }
}
