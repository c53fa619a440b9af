pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nalia

// One line of a chat in the history: who said it and when, the text in its box, and a button
// for each action it is given (an action left null has no button). The user's lines sit on
// the right in gold; the companion's on the left, striped and edged in the mood's colour. The
// text is plain and can be selected.
ColumnLayout {
    id: bubble

    required property bool isUser
    required property string text
    // The mood's label ("Playful").
    required property string emotion
    required property date timestamp
    property string companionName
    // Functions without arguments, or null.
    property var speakAction: null
    property var copyAction: null
    property var saveNoteAction: null

    readonly property color mood: ChatTexts.moodColor(emotion)
    readonly property int side: isUser ? Qt.AlignRight : Qt.AlignLeft
    // The box's width, known as soon as the line is made: a list placing its lines needs each
    // line's height then, and the text's height follows the width it wraps at.
    readonly property int stripeWidth: 3
    readonly property int stripeGap: 8
    readonly property real boxWidth: width - (isUser ? 0 : stripeWidth + stripeGap)

    spacing: Theme.spacingSmall

    RowLayout {
        Layout.alignment: bubble.side
        spacing: Theme.spacingCompact

        Text {
            objectName: "sender"
            text: ChatTexts.sender(bubble.isUser, bubble.companionName, bubble.emotion)
            textFormat: Text.PlainText
            font.family: Theme.fontRounded
            font.pixelSize: Theme.captionSize
            font.bold: true
            color: bubble.isUser ? Theme.inkSecondary : Theme.legible(bubble.mood)
        }
        Text {
            objectName: "time"
            text: ChatTexts.shortTime(bubble.timestamp)
            textFormat: Text.PlainText
            font.family: Theme.fontRounded
            font.pixelSize: Theme.caption2Size
            color: Theme.inkAt(0.42)
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 0

        Rectangle {
            objectName: "stripe"
            visible: !bubble.isUser
            Layout.preferredWidth: bubble.stripeWidth
            Layout.fillHeight: true
            Layout.rightMargin: bubble.stripeGap
            radius: Theme.radiusTrack
            gradient: Gradient {
                GradientStop { position: 0; color: bubble.mood }
                GradientStop { position: 1; color: Theme.withOpacity(bubble.mood, 0.4) }
            }
        }
        Rectangle {
            objectName: "box"
            Layout.fillWidth: true
            implicitHeight: message.implicitHeight + 16
            radius: Theme.radiusField
            border.width: 0.7
            border.color: bubble.isUser ? Theme.withOpacity(Theme.gold, 0.2)
                                        : Theme.withOpacity(bubble.mood, 0.18)
            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: bubble.isUser ? Theme.withOpacity(Theme.gold, 0.42)
                                         : Theme.whiteAt(0.09)
                }
                GradientStop {
                    position: 1
                    color: bubble.isUser ? Theme.withOpacity(Theme.gold, 0.22)
                                         : Theme.whiteAt(0.09)
                }
            }

            TextEdit {
                id: message

                objectName: "message"
                x: 12
                y: 8
                width: bubble.boxWidth - 24
                text: bubble.text
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                horizontalAlignment: bubble.isUser ? TextEdit.AlignRight : TextEdit.AlignLeft
                font.family: Theme.fontRounded
                font.pixelSize: Theme.bodySize
                font.weight: Font.Medium
                color: Theme.ink
                selectionColor: Theme.withOpacity(Theme.gold, 0.55)
                selectedTextColor: Theme.ink
            }
        }
    }

    RowLayout {
        Layout.alignment: bubble.side
        Layout.leftMargin: Theme.spacingSmall
        Layout.rightMargin: Theme.spacingSmall
        spacing: Theme.spacingMedium

        BubbleAction {
            objectName: "speak"
            label: qsTr("Speak")
            symbol: "speaker.wave.2.fill"
            run: bubble.isUser ? null : bubble.speakAction
        }
        BubbleAction {
            objectName: "copy"
            label: qsTr("Copy")
            symbol: "doc.on.doc"
            run: bubble.copyAction
        }
        BubbleAction {
            objectName: "saveNote"
            label: qsTr("Save Note")
            symbol: "note.text.badge.plus"
            run: bubble.saveNoteAction
        }
    }

    // A small text button under the box; shown only with an action to run.
    component BubbleAction: AbstractButton {
        id: button

        required property string label
        required property string symbol
        property var run: null

        visible: typeof run === "function"
        focusPolicy: Qt.NoFocus
        padding: 0
        onClicked: run.call(null)

        contentItem: Row {
            spacing: 3

            SymbolIcon {
                symbol: button.symbol
                size: 9
                color: Theme.inkSecondary
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                text: button.label
                textFormat: Text.PlainText
                font.family: Theme.fontRounded
                font.pixelSize: Theme.captionSize
                font.weight: Font.DemiBold
                color: Theme.inkSecondary
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
}
