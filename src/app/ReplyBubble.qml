pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nalia

// The white speech bubble under the character: the reply (or the part of it streamed so far),
// or the thinking row while the reply has not begun; under a reply, the buttons that open the
// chats, replay, copy or keep it. A new message brings a new bubble in, and the one it replaced
// leaves (drawn by a second, departing bubble).
Item {
    id: bubble

    required property NaliaMainView view
    property bool departing: false
    readonly property string shownCaption: departing ? view.leavingCaption : view.caption
    readonly property bool shownThinking: departing ? view.leavingThinking : view.thinking

    implicitWidth: Math.max(body.implicitWidth, 60)
    implicitHeight: tail.height + body.implicitHeight

    component BubbleButton: AbstractButton {
        id: button

        required property string symbol
        required property string label
        required property string help

        focusPolicy: Qt.NoFocus
        hoverEnabled: true
        opacity: pressed ? 0.6 : hovered ? 0.8 : 1
        contentItem: RowLayout {
            spacing: Theme.spacingSmall

            SymbolIcon {
                symbol: button.symbol
                size: 11
                color: Theme.paperInkAction
            }
            Text {
                text: button.label
                textFormat: Text.PlainText
                color: Theme.paperInkAction
                font.family: Theme.fontRounded
                font.pixelSize: Theme.subheadlineSize
                font.weight: Font.Bold
            }
        }

        HelpTip {
            host: button
            text: button.help
        }
    }

    // A new message brings the bubble in afresh, from a little smaller, from the top; the one
    // it replaced shrinks and fades the same way out.
    opacity: departing ? 0 : 1
    enabled: !departing
    Connections {
        target: bubble.view
        function onBubbleKeyChanged() {
            if (!bubble.departing && !Theme.reduceMotion)
                change.restart()
        }
        function onBubbleLeft() {
            if (bubble.departing && !Theme.reduceMotion)
                change.restart()
        }
    }
    ParallelAnimation {
        id: change

        readonly property real smallScale: 0.9

        NumberAnimation {
            target: scaling
            property: "xScale"
            from: bubble.departing ? 1 : change.smallScale
            to: bubble.departing ? change.smallScale : 1
            duration: Theme.springDuration(0.4, 0.75)
            easing.type: Easing.OutBack
            easing.overshoot: Theme.springOvershoot(0.75)
        }
        NumberAnimation {
            target: scaling
            property: "yScale"
            from: bubble.departing ? 1 : change.smallScale
            to: bubble.departing ? change.smallScale : 1
            duration: Theme.springDuration(0.4, 0.75)
            easing.type: Easing.OutBack
            easing.overshoot: Theme.springOvershoot(0.75)
        }
        NumberAnimation {
            target: bubble
            property: "opacity"
            from: bubble.departing ? 1 : 0
            to: bubble.departing ? 0 : 1
            // Gone only once it has shrunk.
            duration: bubble.departing ? Theme.springDuration(0.4, 0.75) : Theme.easeShort
        }
    }
    transform: Scale {
        id: scaling

        origin.x: bubble.width / 2
        origin.y: 0
    }

    // The shadow of tail and body together.
    Rectangle {
        x: body.x
        y: body.y + 6
        width: body.width
        height: body.height
        radius: Theme.radiusCard
        color: Theme.blackAt(0.16)
    }
    Triangle {
        id: tail

        anchors.horizontalCenter: parent.horizontalCenter
        width: 22
        height: 11
        color: Theme.white
    }
    Rectangle {
        id: body

        anchors.top: tail.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(implicitWidth, bubble.width)
        implicitWidth: content.implicitWidth + 40
        implicitHeight: content.implicitHeight + 24
        radius: Theme.radiusCard
        color: Theme.white

        ColumnLayout {
            id: content

            anchors.centerIn: parent
            width: body.width - 40
            spacing: Theme.spacing

            RowLayout {
                objectName: bubble.departing ? "" : "thinkingRow"
                visible: bubble.shownThinking
                Layout.alignment: Qt.AlignHCenter
                Layout.leftMargin: Theme.spacingCompact
                Layout.rightMargin: Theme.spacingCompact
                spacing: Theme.spacing

                TypingDots {
                    color: bubble.view.color2
                    implicitWidth: 34
                    implicitHeight: 10
                }
                Text {
                    objectName: bubble.departing ? "" : "thinkingText"
                    text: bubble.view.thinkingText
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    Layout.maximumWidth: bubble.width - 100
                    color: Theme.paperInkThinking
                    font.family: Theme.fontRounded
                    font.pixelSize: Theme.title3Size
                    font.weight: Font.Bold
                }
            }
            // Selectable, so that a part of the reply can be copied; as a text edit shows all it
            // is given, the text comes cut to four lines.
            TextEdit {
                id: caption

                objectName: bubble.departing ? "leavingCaption" : "caption"
                visible: !bubble.shownThinking
                Layout.fillWidth: true
                Layout.maximumWidth: bubble.width - 40
                text: TextFit.lines(bubble.shownCaption, font, bubble.width - 40, 4)
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                selectionColor: Theme.paperSelection
                selectedTextColor: color
                horizontalAlignment: TextEdit.AlignHCenter
                wrapMode: TextEdit.WrapAtWordBoundaryOrAnywhere
                color: Theme.paperInk
                font.family: Theme.fontRounded
                font.pixelSize: Theme.title2Size
                font.weight: Font.DemiBold
            }
            RowLayout {
                objectName: bubble.departing ? "" : "bubbleButtons"
                visible: !bubble.shownThinking
                Layout.alignment: Qt.AlignHCenter
                spacing: Theme.spacingComfortable

                BubbleButton {
                    objectName: "bubbleChats"
                    symbol: "bubble.left.and.bubble.right.fill"
                    label: bubble.view.chatsTitle
                    help: "Open full chat thread & saved conversations"
                    onClicked: bubble.view.toggleChats()
                }
                BubbleButton {
                    objectName: "bubbleReplay"
                    symbol: "speaker.wave.2.fill"
                    label: "Replay"
                    help: AppShortcuts.hint("Replay voice", AppShortcuts.Replay)
                    onClicked: bubble.view.replay()
                }
                BubbleButton {
                    objectName: "bubbleCopy"
                    symbol: "doc.on.doc"
                    label: "Copy"
                    help: AppShortcuts.hint("Copy reply", AppShortcuts.CopyReply)
                    onClicked: bubble.view.copyReply()
                }
                BubbleButton {
                    objectName: "bubbleSaveNote"
                    symbol: "note.text.badge.plus"
                    label: "Save Note"
                    help: AppShortcuts.hint("Save reply to Notes", AppShortcuts.SaveReply)
                    onClicked: bubble.view.saveReplyAsNote()
                }
            }
        }
    }
}
