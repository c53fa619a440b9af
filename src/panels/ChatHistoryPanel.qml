pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nalia

// The "Chats" side panel: the open chat's lines, the saved chats to reopen, pin or delete, a
// search through all of them, the export of the open chat and a new chat. It owns nothing: it
// shows the controller's chats and acts through it. Its search text and tab start afresh each
// time it is made.
Item {
    id: panel

    required property NaliaController controller
    readonly property ChatHistoryModel history: history

    // The list takes what the header leaves of the panel's full height, as a scroll view does.
    implicitWidth: 360
    implicitHeight: 590

    ChatHistoryModel {
        id: history

        controller: panel.controller
    }

    // The "Search History" command focuses the field while the panel shows; the value the
    // token has when the panel is made does not count.
    Connections {
        target: panel.controller
        function onFocusSearchTokenChanged() {
            searchField.input.forceActiveFocus()
        }
    }

    PanelFrame {
        anchors.fill: parent
        symbol: "bubble.left.and.bubble.right.fill"
        title: qsTr("Chats")
        titleWeight: Font.Bold
        actions: [
            CapsuleButton {
                objectName: "exportButton"
                label: qsTr("Export")
                symbol: "square.and.arrow.up"
                help: qsTr("Copy & export current chat transcript as Markdown to Desktop")
                fill: Theme.whiteAt(0.10)
                ink: Theme.inkAt(0.88)
                weight: Font.DemiBold
                onClicked: panel.controller.exportCurrentChat()
            },
            CapsuleButton {
                objectName: "newChatButton"
                label: qsTr("New Chat")
                symbol: "plus.bubble.fill"
                help: AppShortcuts.hint(qsTr("Start a new chat"), AppShortcuts.NewChat)
                fill: Theme.gold
                ink: Theme.blackAt(0.88)
                weight: Font.Bold
                onClicked: history.newChat()
            }
        ]
        onCloseRequested: panel.controller.togglePanel(NaliaController.History)

        // Saved chats or facts that could not be read, and where the file was kept.
        Rectangle {
            objectName: "storeProblemNotice"
            visible: panel.controller.storeProblem !== ""
            Layout.fillWidth: true
            implicitHeight: problemRow.implicitHeight + 16
            radius: Theme.radiusMedium
            color: Theme.withOpacity(Theme.orange, 0.22)
            border.color: Theme.withOpacity(Theme.orange, 0.6)

            RowLayout {
                id: problemRow

                anchors.fill: parent
                anchors.margins: Theme.spacing
                spacing: Theme.spacing

                SymbolIcon {
                    Layout.alignment: Qt.AlignTop
                    symbol: "exclamationmark.triangle"
                    size: 12
                    color: Theme.orange
                }
                Text {
                    objectName: "storeProblemText"
                    Layout.fillWidth: true
                    text: panel.controller.storeProblem
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.family: Theme.fontRounded
                    font.pixelSize: Theme.calloutSize
                    color: Theme.ink
                }
            }
        }

        SearchField {
            id: searchField

            Layout.fillWidth: true
            text: history.query
            placeholderText: qsTr("Search messages & past chats…")
            clearable: true
            onEdited: text => history.query = text
        }

        Rectangle {
            objectName: "tabs"
            visible: !history.searching
            Layout.fillWidth: true
            implicitHeight: 26
            radius: Theme.radiusSmall
            color: Theme.whiteAt(0.08)

            Row {
                anchors.fill: parent
                anchors.margins: Theme.spacingTiny

                SegmentButton {
                    objectName: "thisChatTab"
                    label: history.thisChatLabel
                    selected: history.tab === 0
                    onClicked: history.tab = 0
                }
                SegmentButton {
                    objectName: "savedChatsTab"
                    label: history.savedChatsLabel
                    selected: history.tab !== 0
                    onClicked: history.tab = 1
                }
            }
        }

        // One of the lists shows; the others hold no rows.
        Item {
            id: lists

            objectName: "list"
            readonly property int shown: history.searching ? 2
                                                            : history.tab === 0 ? 0
                                                                                : history.noSavedChats ? 3 : 1
            readonly property Item item: [thisChat, savedChats, searchResults, noChats][shown]

            Layout.fillWidth: true
            Layout.fillHeight: true

            ListView {
                id: thisChat

                anchors.fill: parent
                visible: lists.shown === 0

                objectName: "thisChatList"
                clip: true
                spacing: 9
                bottomMargin: 6
                boundsBehavior: Flickable.StopAtBounds
                model: visible ? panel.controller.messages : null

                // The newest line comes into view when the list is shown, and, scrolling there,
                // whenever a line is added.
                Component.onCompleted: positionViewAtEnd()
                onVisibleChanged: if (visible) positionViewAtEnd()
                onCountChanged: {
                    const from = contentY
                    positionViewAtEnd()
                    scroll.to = contentY
                    scroll.from = from
                    scroll.restart()
                }
                NumberAnimation {
                    id: scroll

                    target: thisChat
                    property: "contentY"
                    duration: Theme.easeOut
                    easing.type: Easing.InOutQuad
                    // The end was reckoned from estimated heights of lines not yet made; land
                    // where the end really is.
                    onFinished: thisChat.positionViewAtEnd()
                }

                delegate: Bubble {
                    required property var model
                    // The reply being written is not part of the history yet.
                    required property bool pending

                    width: ListView.view.width
                    visible: !pending
                    height: pending ? 0 : implicitHeight
                    companionName: history.companionName
                    speakAction: () => history.speakMessage(model.id)
                    copyAction: () => history.copyMessage(model.id)
                    saveNoteAction: () => history.saveMessageAsNote(model.id)
                }
            }

            ColumnLayout {
                id: noChats

                anchors.fill: parent
                visible: lists.shown === 3
                objectName: "noSavedChats"
                readonly property real contentHeight: implicitHeight
                spacing: Theme.spacingCompact

                Item {
                    Layout.preferredHeight: 18
                }
                SymbolIcon {
                    Layout.alignment: Qt.AlignHCenter
                    symbol: "bubble.left.and.bubble.right"
                    size: 22
                    color: Theme.inkAt(0.4)
                }
                Text {
                    Layout.fillWidth: true
                    text: qsTr("Your saved chats will appear here as soon as you send a message.")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    font.family: Theme.fontRounded
                    font.pixelSize: Theme.subheadlineSize
                    color: Theme.inkAt(0.6)
                }
                Item {
                    Layout.preferredHeight: 18
                }
            }

            ListView {
                id: savedChats

                anchors.fill: parent
                visible: lists.shown === 1
                objectName: "savedChatsList"
                clip: true
                spacing: 9
                bottomMargin: 6
                boundsBehavior: Flickable.StopAtBounds
                model: visible ? panel.controller.conversations : null

                delegate: SavedChatRow {
                    width: ListView.view.width
                }
            }

            ListView {
                id: searchResults

                anchors.fill: parent
                visible: lists.shown === 2
                objectName: "searchResults"
                clip: true
                spacing: 9
                bottomMargin: 6
                boundsBehavior: Flickable.StopAtBounds
                model: visible ? history.results : null

                header: Item {
                    width: ListView.view.width
                    height: history.results.noMatches ? noMatches.implicitHeight : 0

                    Text {
                        id: noMatches

                        objectName: "noMatches"
                        visible: history.results.noMatches
                        text: qsTr("No matches")
                        textFormat: Text.PlainText
                        font.family: Theme.fontRounded
                        font.pixelSize: Theme.calloutSize
                        color: Theme.inkAt(0.6)
                    }
                }
                delegate: AbstractButton {
                    id: card

                    required property int index
                    required property string header
                    required property string message

                    width: ListView.view.width
                    focusPolicy: Qt.NoFocus
                    padding: Theme.spacingMedium
                    onClicked: history.openResult(index)

                    background: Rectangle {
                        radius: Theme.radius
                        color: Theme.whiteAt(0.08)
                    }
                    contentItem: Column {
                        spacing: 3

                        Text {
                            objectName: "resultHeader"
                            width: parent.width
                            text: card.header
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font.family: Theme.fontRounded
                            font.pixelSize: Theme.footnoteSize
                            font.weight: Font.DemiBold
                            color: Theme.goldInk
                        }
                        Text {
                            objectName: "resultText"
                            width: parent.width
                            text: card.message
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            elide: Text.ElideRight
                            maximumLineCount: 3
                            font.family: Theme.fontRounded
                            font.pixelSize: Theme.calloutSize
                            color: Theme.ink
                        }
                    }
                }
            }
        }
    }

    // A small capsule button of the header: a symbol and a label.
    component CapsuleButton: AbstractButton {
        id: capsule

        required property string label
        required property string symbol
        required property string help
        property color fill
        property color ink
        property int weight: Font.DemiBold

        focusPolicy: Qt.NoFocus
        hoverEnabled: true
        leftPadding: 9
        rightPadding: 9
        topPadding: Theme.spacingSmall
        bottomPadding: Theme.spacingSmall

        background: Rectangle {
            radius: height / 2
            color: capsule.fill
        }
        contentItem: Row {
            spacing: Theme.spacingSmall

            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                symbol: capsule.symbol
                size: 10
                color: capsule.ink
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: capsule.label
                textFormat: Text.PlainText
                font.family: Theme.fontRounded
                font.pixelSize: Theme.subheadlineSize
                font.weight: capsule.weight
                color: capsule.ink
            }
        }
        PlainToolTip {
            visible: capsule.hovered
            text: capsule.help
        }
    }

    // One segment of the tab control.
    component SegmentButton: AbstractButton {
        id: segment

        required property string label
        required property bool selected

        width: (parent.width) / 2
        height: parent.height
        focusPolicy: Qt.NoFocus

        background: Rectangle {
            radius: Theme.radiusTiny
            color: segment.selected ? Theme.whiteAt(0.22) : "transparent"
        }
        contentItem: Text {
            text: segment.label
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.family: Theme.fontRounded
            font.pixelSize: Theme.subheadlineSize
            font.weight: segment.selected ? Font.Bold : Font.Medium
            color: Theme.inkAt(segment.selected ? 1 : 0.7)
        }
    }

    // A saved chat: its title (pinned and active marks), the last line, the date and count;
    // pin and delete on the right. The open chat's row is gold.
    component SavedChatRow: Rectangle {
        id: row

        required property var model
        required property string title
        required property bool isPinned
        required property int messageCount
        required property string lastMessage
        required property date updated
        readonly property bool active: model.id === panel.controller.currentConversationID

        implicitHeight: rowLayout.implicitHeight + 20
        radius: Theme.radiusRow
        color: active ? Theme.withOpacity(Theme.gold, 0.22) : Theme.whiteAt(0.08)
        border.width: 0.8
        border.color: active ? Theme.withOpacity(Theme.gold, 0.55) : Theme.whiteAt(0.12)

        RowLayout {
            id: rowLayout

            anchors.fill: parent
            anchors.margins: Theme.spacingMedium
            spacing: Theme.spacing

            AbstractButton {
                objectName: "openChat"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                focusPolicy: Qt.NoFocus
                onClicked: history.openSaved(row.model.id)

                contentItem: ColumnLayout {
                    spacing: Theme.spacingSmall

                    RowLayout {
                        Layout.alignment: Qt.AlignLeft
                        spacing: 5

                        SymbolIcon {
                            visible: row.isPinned
                            symbol: "pin.fill"
                            size: 9
                            font.bold: true
                            color: Theme.goldInk
                        }
                        Text {
                            objectName: "chatTitle"
                            // Room is left for the pin and the badge; a longer title is cut.
                            Layout.preferredWidth: Math.min(implicitWidth, row.width - 130)
                            text: row.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font.family: Theme.fontRounded
                            font.pixelSize: Theme.bodySize
                            font.bold: true
                            color: Theme.ink
                        }
                        Rectangle {
                            objectName: "activeBadge"
                            visible: row.active
                            implicitWidth: children[0].implicitWidth + 12
                            implicitHeight: children[0].implicitHeight + 4
                            radius: height / 2
                            color: Theme.gold

                            Text {
                                anchors.centerIn: parent
                                text: "ACTIVE"
                                textFormat: Text.PlainText
                                font.family: Theme.fontRounded
                                font.pixelSize: Theme.badgeSize
                                font.weight: Font.Black
                                color: Theme.blackAt(0.85)
                            }
                        }
                    }
                    Text {
                        objectName: "preview"
                        visible: row.lastMessage.length > 0
                        Layout.fillWidth: true
                        text: row.lastMessage
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        elide: Text.ElideRight
                        maximumLineCount: 2
                        font.family: Theme.fontRounded
                        font.pixelSize: Theme.subheadlineSize
                        color: Theme.inkAt(0.75)
                    }
                    Text {
                        objectName: "meta"
                        Layout.fillWidth: true
                        text: ChatTexts.savedChatLine(row.updated, row.messageCount)
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.family: Theme.fontRounded
                        font.pixelSize: Theme.caption2Size
                        color: Theme.inkAt(0.52)
                    }
                }
            }
            ColumnLayout {
                Layout.alignment: Qt.AlignVCenter
                spacing: Theme.spacingCompact

                IconAction {
                    objectName: "pinChat"
                    symbol: row.isPinned ? "pin.slash.fill" : "pin"
                    tint: row.isPinned ? Theme.gold : Theme.inkAt(0.55)
                    help: row.isPinned ? qsTr("Unpin chat") : qsTr("Pin chat to top")
                    onClicked: panel.controller.togglePinConversation(row.model.id)
                }
                IconAction {
                    objectName: "deleteChat"
                    symbol: "trash"
                    tint: Theme.inkAt(0.5)
                    help: qsTr("Delete chat")
                    onClicked: panel.controller.deleteConversation(row.model.id)
                }
            }
        }
    }

    // A small plain icon button with a tip.
    component IconAction: AbstractButton {
        id: iconAction

        required property string symbol
        required property color tint
        required property string help

        focusPolicy: Qt.NoFocus
        hoverEnabled: true
        contentItem: SymbolIcon {
            symbol: iconAction.symbol
            size: 11
            color: iconAction.tint
        }
        PlainToolTip {
            visible: iconAction.hovered
            text: iconAction.help
        }
    }
}
