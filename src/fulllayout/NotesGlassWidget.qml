pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nalia

// The notes card of the dock: a quick note saved at the top of the notes and copied to the
// notes application, the first two notes, and the way to all of them.
Item {
    id: widget

    property NaliaController c: NaliaController
    // Handed in by the dock like to its other cards; this card does not use it.
    property color accent: Theme.gold

    implicitWidth: 276
    implicitHeight: card.implicitHeight + 24

    NotesWidgetModel {
        id: notesModel

        controller: widget.c
    }

    GlassBackground {
        anchors.fill: parent
        radius: Theme.radiusWidget
    }

    ColumnLayout {
        id: card

        // Pinned to the top, so that a row appearing below moves nothing above it.
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Theme.spacingComfortable
        spacing: 9

        RowLayout {
            Layout.fillWidth: true

            CardHeading {
                symbol: "note.text"
                title: "QUICK NOTES"
            }
            Item {
                Layout.fillWidth: true
            }
            AbstractButton {
                objectName: "all"
                focusPolicy: Qt.NoFocus
                contentItem: Row {
                    spacing: 3

                    InkText {
                        objectName: "allLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        text: notesModel.allLabel
                        size: 10
                        font.weight: Font.DemiBold
                        inkOpacity: 0.75
                    }
                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: "chevron.right"
                        size: 10
                        color: Theme.inkAt(0.75)
                    }
                }
                onClicked: widget.c.togglePanel(NaliaController.SidePanel.Notes)
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: entry.implicitHeight + 12
            radius: Theme.radiusMedium
            color: Theme.whiteAt(0.10)

            RowLayout {
                id: entry

                anchors.fill: parent
                anchors.leftMargin: 9
                anchors.rightMargin: 9
                spacing: Theme.spacingCompact

                TextField {
                    id: quickNote

                    objectName: "quickNote"
                    Layout.fillWidth: true
                    placeholderText: PlatformWords.said("Jot a note (syncs to Mac)…")
                    placeholderTextColor: Theme.inkAt(0.45)
                    font.family: Theme.fontRounded
                    font.pixelSize: Theme.calloutSize
                    color: Theme.ink
                    background: null
                    padding: 0
                    onAccepted: widget.submit()
                }
                AbstractButton {
                    id: save

                    objectName: "save"
                    focusPolicy: Qt.NoFocus
                    hoverEnabled: true
                    enabled: notesModel.canSave(quickNote.text)
                    opacity: enabled ? 1 : 0.4
                    contentItem: SymbolIcon {
                        symbol: "plus.circle.fill"
                        size: 16
                        font.bold: true
                        color: Theme.goldInk
                    }
                    onClicked: widget.submit()

                    PlainToolTip {
                        visible: save.hovered
                        text: PlatformWords.said("Save note & sync to macOS Apple Notes")
                    }
                }
            }
        }

        Repeater {
            model: notesModel.recentNotes

            AbstractButton {
                id: row

                required property int index
                required property string title
                required property string body
                required property bool isPinned
                required property bool synced

                objectName: "note" + index
                Layout.fillWidth: true
                focusPolicy: Qt.NoFocus
                padding: Theme.spacing
                background: Rectangle {
                    radius: Theme.radiusTile
                    color: Theme.whiteAt(0.07)
                }
                contentItem: ColumnLayout {
                    spacing: 3

                    RowLayout {
                        spacing: 5

                        SymbolIcon {
                            objectName: "pin"
                            visible: row.isPinned
                            symbol: "pin.fill"
                            size: 8.5
                            color: Theme.goldInk
                        }
                        InkText {
                            objectName: "title"
                            Layout.fillWidth: true
                            text: row.title
                            size: 11.5
                            font.weight: Font.DemiBold
                            elide: Text.ElideRight
                        }
                        InkText {
                            objectName: "synced"
                            visible: row.synced
                            text: PlatformWords.said("Apple Notes ✓")
                            size: 8.5
                            font.bold: true
                            color: Theme.savedGreen
                        }
                    }
                    InkText {
                        objectName: "body"
                        Layout.fillWidth: true
                        text: row.body
                        size: 10.5
                        inkOpacity: 0.68
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                }
                onClicked: widget.c.panel = NaliaController.SidePanel.Notes
            }
        }
    }

    function submit() {
        if (notesModel.submit(quickNote.text))
            quickNote.text = ""
    }
}
