pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nalia

// The sidebar column: what plays, the feature tiles, the quick note and the pending reminders.
ScrollView {
    id: column

    required property ArcadeSidebar sidebar
    required property NaliaMainView view
    readonly property NaliaController controller: NaliaController
    readonly property MusicCenter music: controller.music

    contentWidth: availableWidth

    // Fresh figures and the playing track each time the column comes into view.
    onVisibleChanged: if (visible) sidebar.appeared()
    Component.onCompleted: if (visible) sidebar.appeared()

    component Header: Text {
        textFormat: Text.PlainText
        color: Theme.inkAt(0.55)
        font.family: Theme.fontRounded
        font.pixelSize: Theme.subheadlineSize
        font.weight: Font.Black
        font.letterSpacing: 1.4
        font.capitalization: Font.AllUppercase
    }

    component IconSquare: Item {
        id: square

        required property string symbol
        required property color topColor
        required property color bottomColor
        property real size: 24

        implicitWidth: size
        implicitHeight: size

        Rectangle {
            anchors.fill: parent
            radius: 0.28 * square.size
            gradient: Gradient {
                GradientStop { position: 0; color: square.topColor }
                GradientStop { position: 1; color: square.bottomColor }
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: 0.28 * square.size
            gradient: Gradient {
                GradientStop { position: 0; color: Theme.whiteAt(0.35) }
                GradientStop { position: 0.5; color: Theme.whiteAt(0) }
            }
        }
        SymbolIcon {
            anchors.centerIn: parent
            symbol: square.symbol
            size: 0.48 * square.size / 1.25
            color: Theme.white
            font.weight: Font.Black
        }
    }

    component Transport: ArcadePress {
        id: control

        required property string symbol
        property bool big: false

        hoverScale: 1.12
        Layout.fillWidth: true
        Layout.minimumHeight: 30
        background: null
        contentItem: SymbolIcon {
            symbol: control.symbol
            size: control.big ? 22 : 16
            color: Theme.white
            font.weight: Font.Black
        }
    }

    ColumnLayout {
        width: column.availableWidth
        spacing: Theme.spacingLarge

        // Now playing.
        Rectangle {
            objectName: "nowPlaying"
            Layout.fillWidth: true
            Layout.topMargin: Theme.spacingRoomy
            Layout.leftMargin: Theme.spacingRoomy
            Layout.rightMargin: Theme.spacingRoomy
            implicitHeight: card.implicitHeight + 28
            radius: Theme.radiusCard
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: column.view.color2 }
                GradientStop { position: 1; color: column.view.color1 }
            }

            Gloss {
                anchors.fill: parent
                radius: Theme.radiusCard
            }
            ColumnLayout {
                id: card

                anchors.fill: parent
                anchors.margins: Theme.spacingRoomy
                spacing: Theme.spacingMedium

                RowLayout {
                    spacing: Theme.spacingMedium

                    IconSquare {
                        size: 40
                        symbol: column.music.sourceName === PlatformWords.said("Apple Music") ? "music.note"
                                                                          : "music.quarternote.3"
                        topColor: Theme.roseTop
                        bottomColor: Theme.roseBottom
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 1

                        Text {
                            objectName: "musicCaption"
                            text: column.music.isPlaying ? qsTr("NOW PLAYING") : qsTr("MUSIC")
                            textFormat: Text.PlainText
                            color: Theme.whiteAt(0.75)
                            font.family: Theme.fontRounded
                            font.pixelSize: Theme.captionSize
                            font.weight: Font.Black
                            font.letterSpacing: 1.3
                        }
                        Text {
                            Layout.fillWidth: true
                            text: column.music.trackTitle
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: Theme.white
                            font.family: Theme.fontRounded
                            font.pixelSize: Theme.title3Size
                            font.weight: Font.ExtraBold
                        }
                        Text {
                            Layout.fillWidth: true
                            text: column.music.artistName
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: Theme.whiteAt(0.8)
                            font.family: Theme.fontRounded
                            font.pixelSize: Theme.calloutSize
                            font.weight: Font.DemiBold
                        }
                    }
                }
                RowLayout {
                    spacing: 0

                    Transport {
                        symbol: "backward.fill"
                        onClicked: {
                            ArcadeFX.play("Tink")
                            column.music.previousTrack()
                        }
                    }
                    Transport {
                        objectName: "playPause"
                        symbol: column.music.isPlaying ? "pause.fill" : "play.fill"
                        big: true
                        onClicked: {
                            ArcadeFX.play("Tink")
                            column.music.togglePlayPauseSmart()
                        }
                    }
                    Transport {
                        symbol: "forward.fill"
                        onClicked: {
                            ArcadeFX.play("Tink")
                            column.music.nextTrack()
                        }
                    }
                    Transport {
                        id: studio

                        symbol: "ellipsis.circle.fill"
                        onClicked: studioMenu.popup(studio, 0, studio.height)

                        Menu {
                            id: studioMenu

                            MenuItem {
                                text: PlatformWords.said(qsTr("Refresh from Apple Music"))
                                onTriggered: column.sidebar.refreshMusic()
                            }
                            MenuSeparator {}
                            Instantiator {
                                model: column.music.studioTracks
                                onObjectAdded: (index, object) => studioMenu.insertItem(index + 2, object)
                                onObjectRemoved: (index, object) => studioMenu.removeItem(object)

                                delegate: MenuItem {
                                    required property int index
                                    required property var modelData

                                    text: "Nalia Studio: " + modelData.title
                                    onTriggered: column.music.playStudioTrack(index)
                                }
                            }
                        }
                    }
                }
                NaliaSlider {
                    objectName: "volume"
                    Layout.fillWidth: true
                    from: 0
                    to: 1
                    value: column.music.volume
                    onMoved: column.music.volume = value
                    fill: Theme.white
                    track: Theme.whiteAt(0.3)
                }
            }
        }

        // The tiles.
        GridLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spacingRoomy
            Layout.rightMargin: Theme.spacingRoomy
            columns: 2
            columnSpacing: Theme.spacingComfortable
            rowSpacing: Theme.spacingComfortable

            Repeater {
                model: column.sidebar.tiles

                delegate: ArcadePress {
                    id: tile

                    required property var modelData

                    objectName: "tile-" + modelData.key
                    hoverScale: 1.05
                    Layout.fillWidth: true
                    Layout.minimumWidth: 10
                    Layout.preferredWidth: 10
                    padding: Theme.spacingComfortable
                    onClicked: column.sidebar.activate(modelData.key)
                    background: Rectangle {
                        radius: Theme.radiusWidget
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: "#" + tile.modelData.color1 }
                            GradientStop { position: 1; color: "#" + tile.modelData.color2 }
                        }

                        Gloss {
                            anchors.fill: parent
                            radius: Theme.radiusWidget
                        }
                    }
                    contentItem: ColumnLayout {
                        spacing: Theme.spacingMedium

                        Rectangle {
                            implicitWidth: 38
                            implicitHeight: 38
                            radius: Theme.radiusTile
                            color: Theme.whiteAt(0.25)

                            SymbolIcon {
                                anchors.centerIn: parent
                                symbol: tile.modelData.symbol
                                size: 18
                                color: Theme.white
                                font.weight: Font.Black
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 1

                            Text {
                                Layout.fillWidth: true
                                text: tile.modelData.title
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: Theme.white
                                font.family: Theme.fontRounded
                                font.pixelSize: Theme.tileTitleSize
                                font.weight: Font.Black
                            }
                            Text {
                                objectName: "subtitle"
                                Layout.fillWidth: true
                                text: tile.modelData.subtitle
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                color: Theme.whiteAt(0.8)
                                font.family: Theme.fontRounded
                                font.pixelSize: Theme.subheadlineSize
                                font.weight: Font.Bold
                            }
                        }
                    }
                }
            }
        }

        // The quick note.
        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spacingRoomy
            Layout.rightMargin: Theme.spacingRoomy
            spacing: Theme.spacing

            Header {
                text: "Quick Note"
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: noteRow.implicitHeight + 20
                radius: Theme.radiusField
                color: Theme.inkAt(0.06)

                RowLayout {
                    id: noteRow

                    anchors.fill: parent
                    anchors.margins: Theme.spacingMedium
                    spacing: Theme.spacing

                    IconSquare {
                        size: 26
                        symbol: "square.and.pencil"
                        topColor: Theme.amberTop
                        bottomColor: Theme.fixedOrange
                    }
                    TextField {
                        objectName: "quickNote"
                        Layout.fillWidth: true
                        placeholderText: "Jot something down…"
                        placeholderTextColor: Theme.inkAt(0.45)
                        text: column.sidebar.newNote
                        onTextEdited: column.sidebar.newNote = text
                        onAccepted: column.sidebar.saveNote()
                        color: Theme.ink
                        background: null
                        font.family: Theme.fontRounded
                        font.pixelSize: Theme.bodySize
                        font.weight: Font.Medium
                    }
                }
            }
        }

        // Pending timers and reminders.
        ColumnLayout {
            objectName: "reminders"
            visible: pending.count > 0
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spacingRoomy
            Layout.rightMargin: Theme.spacingRoomy
            Layout.bottomMargin: Theme.spacingRoomy
            spacing: Theme.spacingCompact

            Header {
                text: "Reminders"
            }
            // The rows only; the countdowns show on the full layout's chips.
            ReminderChipsModel {
                id: pendingReminders

                reminders: column.controller.reminders
                active: false
            }
            Repeater {
                id: pending

                model: pendingReminders

                delegate: RowLayout {
                    id: reminder

                    required property int index
                    required property string title

                    Layout.fillWidth: true

                    IconSquare {
                        size: 24
                        symbol: "bell.fill"
                        topColor: Theme.fixedRed
                        bottomColor: Theme.crimsonBottom
                    }
                    Text {
                        Layout.fillWidth: true
                        text: reminder.title
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: Theme.ink
                        font.family: Theme.fontRounded
                        font.pixelSize: Theme.bodySize
                        font.weight: Font.DemiBold
                    }
                    AbstractButton {
                        objectName: "cancelReminder"
                        focusPolicy: Qt.NoFocus
                        onClicked: pendingReminders.cancel(reminder.index)
                        contentItem: SymbolIcon {
                            symbol: "xmark.circle.fill"
                            color: Theme.inkAt(0.55)
                        }
                    }
                }
            }
        }
    }
}
