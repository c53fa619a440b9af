pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nalia

// The "Notes" side panel: a composer that takes typing or dictation and saves the note both
// here and in the notes application, a search, and the stored notes with their actions. It
// owns nothing but its fields, which start empty each time it is made.
Item {
    id: panel

    required property NaliaController controller
    // The character's colour, kept for callers that style around the panel.
    property color accent: Theme.gold
    readonly property NotesStudioModel studio: studio

    implicitWidth: 350
    implicitHeight: 590

    NotesStudioModel {
        id: studio

        controller: panel.controller
    }

    PanelFrame {
        anchors.fill: parent
        symbol: "note.text"
        title: qsTr("Nalia Notes Studio")
        actions: [
            AbstractButton {
                objectName: "openNotesApp"
                focusPolicy: Qt.NoFocus
                contentItem: Row {
                    spacing: 3

                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: "arrow.up.forward.app"
                        size: 10
                        color: Theme.goldInk
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: PlatformWords.said(qsTr("Open Apple Notes"))
                        textFormat: Text.PlainText
                        font.family: Theme.fontRounded
                        font.pixelSize: Theme.footnoteSize
                        font.weight: Font.DemiBold
                        color: Theme.goldInk
                    }
                }
                onClicked: studio.openNotesApp()
            }
        ]
        onCloseRequested: panel.controller.togglePanel(NaliaController.Notes)

        // The composer.
        Item {
            objectName: "composer"
            Layout.fillWidth: true
            implicitHeight: composer.implicitHeight

            ColumnLayout {
                id: composer

                anchors.fill: parent
                spacing: Theme.spacing

                NaliaTextField {
                    id: titleField

                    objectName: "titleField"
                    Layout.fillWidth: true
                    text: studio.newTitle
                    placeholderText: qsTr("Note title (optional)…")
                    font.weight: Font.DemiBold
                    onTextEdited: studio.newTitle = text
                }
                ScrollView {
                    id: bodyScroll

                    readonly property real lineHeight: bodyField.font.pixelSize * 1.35

                    Layout.fillWidth: true
                    // Two to four lines, then it scrolls.
                    Layout.preferredHeight: Math.min(Math.max(bodyField.contentHeight,
                                                              2 * lineHeight), 4 * lineHeight)
                                            + bodyField.topPadding + bodyField.bottomPadding
                    ScrollBar.vertical.policy: ScrollBar.AlwaysOff

                    NaliaTextArea {
                        id: bodyField

                        objectName: "bodyField"
                        text: studio.newBody
                        placeholderText: PlatformWords.said(qsTr("Write or dictate a note (syncs to Apple Notes)…"))
                        font.pixelSize: Theme.calloutSize
                        onTextChanged: studio.newBody = text
                    }
                }
                RowLayout {
                    Layout.fillWidth: true

                    AbstractButton {
                        id: dictateButton

                        readonly property bool listening: panel.controller.speech.listener.isListening
                        readonly property color ink: listening ? Theme.legible(Theme.cyan) : Theme.goldInk

                        objectName: "dictateButton"
                        focusPolicy: Qt.NoFocus
                        contentItem: Row {
                            spacing: Theme.spacingSmall

                            SymbolIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                symbol: "mic.fill"
                                size: 11
                                color: dictateButton.ink
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: dictateButton.listening ? qsTr("Listening…")
                                                              : qsTr("Dictate")
                                textFormat: Text.PlainText
                                font.family: Theme.fontRounded
                                font.pixelSize: Theme.subheadlineSize
                                font.weight: Font.DemiBold
                                color: dictateButton.ink
                            }
                        }
                        onClicked: studio.dictate()
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                    AbstractButton {
                        id: saveButton

                        objectName: "saveButton"
                        enabled: studio.canSave
                        opacity: enabled ? 1 : 0.45
                        focusPolicy: Qt.NoFocus
                        leftPadding: Theme.spacingMedium
                        rightPadding: Theme.spacingMedium
                        topPadding: 5
                        bottomPadding: 5
                        background: Rectangle {
                            radius: height / 2
                            color: Theme.gold
                        }
                        contentItem: Row {
                            spacing: Theme.spacingSmall

                            SymbolIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                symbol: "checkmark.circle.fill"
                                size: 11
                                color: Theme.blackAt(0.88)
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: qsTr("Save & Sync")
                                textFormat: Text.PlainText
                                font.family: Theme.fontRounded
                                font.pixelSize: Theme.subheadlineSize
                                font.bold: true
                                color: Theme.blackAt(0.88)
                            }
                        }
                        onClicked: studio.save()
                    }
                }
            }
        }

        // The search.
        SearchField {
            Layout.fillWidth: true
            text: studio.search
            placeholderText: qsTr("Search notes…")
            fontSize: Theme.calloutSize
            onEdited: text => studio.search = text
        }

        ListView {
            objectName: "noteList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: Theme.spacing
            boundsBehavior: Flickable.StopAtBounds
            model: studio.notes
            delegate: noteRow
        }
    }

    Component {
        id: noteRow

        Rectangle {
            id: row

            required property string noteId
            required property string title
            required property string body
            required property bool pinned
            required property bool synced
            required property string created

            objectName: "note " + title
            width: ListView.view.width
            implicitHeight: rowColumn.implicitHeight + 20
            radius: Theme.radiusRow
            color: Theme.whiteAt(0.08)
            border.width: 1
            border.color: pinned ? Theme.withOpacity(Theme.gold, 0.45) : Theme.whiteAt(0.12)

            ColumnLayout {
                id: rowColumn

                anchors.fill: parent
                anchors.margins: Theme.spacingMedium
                spacing: 5

                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spacing

                    RowButton {
                        objectName: "pinButton"
                        symbol: row.pinned ? "pin.fill" : "pin"
                        ink: row.pinned ? Theme.goldInk : Theme.inkAt(0.5)
                        onClicked: studio.togglePin(row.noteId)
                    }
                    Text {
                        Layout.fillWidth: true
                        text: row.title
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.family: Theme.fontRounded
                        font.pixelSize: Theme.calloutSize
                        font.bold: true
                        color: Theme.ink
                    }
                    RowButton {
                        objectName: "readAloudButton"
                        symbol: "speaker.wave.2.fill"
                        help: qsTr("Have Nalia read this note aloud")
                        ink: Theme.inkAt(0.65)
                        onClicked: studio.readAloud(row.noteId)
                    }
                    RowButton {
                        objectName: "copyButton"
                        symbol: "doc.on.doc"
                        help: qsTr("Copy note")
                        ink: Theme.inkAt(0.65)
                        onClicked: studio.copy(row.noteId)
                    }
                    RowButton {
                        objectName: "deleteButton"
                        symbol: "trash"
                        help: qsTr("Delete note")
                        ink: Theme.inkAt(0.55)
                        onClicked: studio.remove(row.noteId)
                    }
                }
                TextEdit {
                    Layout.fillWidth: true
                    text: row.body
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    font.family: Theme.fontRounded
                    font.pixelSize: Theme.subheadlineSize
                    color: Theme.inkAt(0.85)
                    selectionColor: Theme.withOpacity(Theme.gold, 0.55)
                }
                RowLayout {
                    Layout.fillWidth: true

                    Text {
                        text: row.created
                        textFormat: Text.PlainText
                        font.family: Theme.fontRounded
                        font.pixelSize: Theme.captionSize
                        color: Theme.inkAt(0.45)
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                    Text {
                        objectName: "syncedBadge"
                        visible: row.synced
                        text: PlatformWords.said(qsTr("Synced to Apple Notes ✓"))
                        textFormat: Text.PlainText
                        font.family: Theme.fontRounded
                        font.pixelSize: Theme.captionSize
                        font.weight: Font.DemiBold
                        color: Theme.savedGreen
                    }
                    AbstractButton {
                        objectName: "sendButton"
                        visible: !row.synced
                        focusPolicy: Qt.NoFocus
                        contentItem: Text {
                            text: PlatformWords.said(qsTr("Send to Apple Notes"))
                            textFormat: Text.PlainText
                            font.family: Theme.fontRounded
                            font.pixelSize: Theme.captionSize
                            font.weight: Font.DemiBold
                            color: Theme.goldInk
                        }
                        onClicked: studio.sendToNotesApp(row.noteId)
                    }
                }
            }
        }
    }

    // A symbol button of a note's row, with its tip when it has one.
    component RowButton: AbstractButton {
        id: rowButton

        required property string symbol
        property string help
        property color ink

        focusPolicy: Qt.NoFocus
        hoverEnabled: true
        contentItem: SymbolIcon {
            symbol: rowButton.symbol
            size: 11
            color: rowButton.ink
        }

        PlainToolTip {
            visible: rowButton.hovered && rowButton.help.length > 0
            text: rowButton.help
        }
    }
}
