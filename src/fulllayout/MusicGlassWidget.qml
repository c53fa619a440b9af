pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nalia

// The music card of the dock: what plays, a search for any song, artist or mood, the studio
// loops as chips, the transport and the volume. It glows gold while music plays.
Item {
    id: widget

    property NaliaController c: NaliaController
    // The middle colour of the art tile.
    property color accent: Theme.gold
    property bool showSongSearch: false

    readonly property bool playing: c.music.isPlaying

    implicitWidth: 276
    implicitHeight: card.implicitHeight + 24

    MusicWidgetModel {
        id: musicModel

        controller: widget.c
    }

    GlassBackground {
        anchors.fill: parent
        radius: Theme.radiusWidget
        tint: widget.playing ? Theme.withOpacity(Theme.gold, 0.35) : "transparent"
        glow: Theme.gold
        glowAmount: widget.playing ? 0.35 : 0
    }

    ColumnLayout {
        id: card

        // Pinned to the top, so that a row appearing below moves nothing above it.
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Theme.spacingComfortable
        spacing: Theme.spacingMedium

        RowLayout {
            spacing: Theme.spacing

            GradientTile {
                objectName: "art"
                Layout.preferredWidth: 38
                Layout.preferredHeight: 38
                radius: Theme.radiusTile
                colors: [Theme.withOpacity(Theme.gold, 0.85), Theme.withOpacity(widget.accent, 0.65),
                    Theme.musicArtViolet]

                SymbolIcon {
                    anchors.centerIn: parent
                    symbol: musicModel.artSymbol
                    size: 16
                    font.bold: true
                    color: Theme.white
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spacingTiny

                RowLayout {
                    spacing: 5

                    InkText {
                        objectName: "source"
                        Layout.fillWidth: true
                        Layout.maximumWidth: implicitWidth
                        text: musicModel.sourceLabel
                        size: 9
                        font.weight: Font.Black
                        font.letterSpacing: 0.8
                        color: Theme.goldInk
                        elide: Text.ElideRight
                    }
                    MusicEqualizerBars {
                        objectName: "equalizer"
                        visible: widget.playing
                        heights: musicModel.barHeights
                        color: Theme.gold
                    }
                }
                InkText {
                    objectName: "title"
                    Layout.fillWidth: true
                    text: widget.c.music.trackTitle
                    size: 13
                    font.bold: true
                    elide: Text.ElideRight
                }
                InkText {
                    objectName: "artist"
                    Layout.fillWidth: true
                    text: widget.c.music.artistName
                    size: 10.5
                    font.weight: Font.Medium
                    inkOpacity: 0.68
                    elide: Text.ElideRight
                }
            }
            AbstractButton {
                id: searchToggle

                objectName: "searchToggle"
                implicitWidth: 26
                implicitHeight: 26
                focusPolicy: Qt.NoFocus
                hoverEnabled: true
                background: Rectangle {
                    radius: Theme.radiusRow
                    color: Theme.whiteAt(0.12)
                }
                contentItem: SymbolIcon {
                    symbol: "magnifyingglass"
                    size: 11
                    font.bold: true
                    color: widget.showSongSearch ? Theme.goldInk : Theme.inkAt(0.75)
                }
                onClicked: widget.showSongSearch = !widget.showSongSearch

                PlainToolTip {
                    visible: searchToggle.hovered
                    text: "Search & play any song or artist"
                }
            }
        }

        Rectangle {
            objectName: "searchRow"
            Layout.fillWidth: true
            visible: widget.showSongSearch
            implicitHeight: searchRow.implicitHeight + 12
            radius: Theme.radiusMedium
            color: Theme.whiteAt(0.10)

            RowLayout {
                id: searchRow

                anchors.fill: parent
                anchors.leftMargin: 9
                anchors.rightMargin: 9
                spacing: Theme.spacingCompact

                TextField {
                    id: songQuery

                    objectName: "songQuery"
                    Layout.fillWidth: true
                    placeholderText: "Song, artist, or vibe…"
                    placeholderTextColor: Theme.inkAt(0.45)
                    font.family: Theme.fontRounded
                    font.pixelSize: Theme.calloutSize
                    color: Theme.ink
                    background: null
                    padding: 0
                    onAccepted: widget.submitSearch()
                }
                AbstractButton {
                    objectName: "play"
                    focusPolicy: Qt.NoFocus
                    leftPadding: Theme.spacing
                    rightPadding: Theme.spacing
                    topPadding: Theme.spacingSmall
                    bottomPadding: Theme.spacingSmall
                    background: Rectangle {
                        radius: height / 2
                        color: Theme.gold
                    }
                    contentItem: InkText {
                        text: "Play"
                        size: 10.5
                        font.bold: true
                        color: Theme.inkOnGold
                    }
                    onClicked: widget.submitSearch()
                }
            }
        }

        RowLayout {
            objectName: "chips"
            Layout.fillWidth: true
            spacing: 5

            Repeater {
                model: musicModel.chips

                AbstractButton {
                    id: chip

                    required property string modelData
                    required property int index
                    readonly property bool active: index === musicModel.activeChip

                    objectName: "chip" + index
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    focusPolicy: Qt.NoFocus
                    leftPadding: 7
                    rightPadding: 7
                    topPadding: Theme.spacingSmall
                    bottomPadding: Theme.spacingSmall
                    background: Rectangle {
                        radius: height / 2
                        color: chip.active ? Theme.gold : Theme.whiteAt(0.09)
                    }
                    contentItem: InkText {
                        text: chip.modelData
                        size: 9.5
                        font.weight: Font.DemiBold
                        horizontalAlignment: Text.AlignHCenter
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: Theme.fitChipMinimumSize
                        elide: Text.ElideRight
                        color: chip.active ? Theme.blackAt(0.88) : Theme.inkAt(0.85)
                    }
                    onClicked: musicModel.playChip(index)
                }
            }
        }

        RowLayout {
            spacing: Theme.spacingComfortable

            TransportButton {
                objectName: "previous"
                symbol: "backward.fill"
                help: "Previous track"
                onClicked: widget.c.music.previousTrack()
            }
            AbstractButton {
                id: playPause

                objectName: "playPause"
                implicitWidth: 32
                implicitHeight: 32
                focusPolicy: Qt.NoFocus
                hoverEnabled: true
                background: Rectangle {
                    radius: Theme.radiusBox
                    gradient: Gradient {
                        GradientStop { position: 0; color: Theme.gold }
                        GradientStop { position: 1; color: Theme.goldAmber }
                    }
                }
                contentItem: SymbolIcon {
                    symbol: musicModel.playSymbol
                    size: 13
                    font.bold: true
                    color: Theme.blackAt(0.88)
                }
                onClicked: musicModel.togglePlayback()

                PlainToolTip {
                    visible: playPause.hovered
                    text: "Play / Pause music"
                }
            }
            TransportButton {
                objectName: "next"
                symbol: "forward.fill"
                help: "Next track"
                onClicked: widget.c.music.nextTrack()
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spacingSmall

                SymbolIcon {
                    symbol: "speaker.wave.1.fill"
                    size: 10
                    color: Theme.inkAt(0.55)
                }
                NaliaSlider {
                    objectName: "volume"
                    Layout.fillWidth: true
                    handleSize: 12
                    value: widget.c.music.volume
                    onMoved: widget.c.music.volume = value
                }
            }
        }
    }

    function submitSearch() {
        const query = songQuery.text
        songQuery.text = ""
        musicModel.submit(query)
    }
}
