pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Nalia

// The stage column of the main window: the character fills it, and over it float the name and
// its pills, the dock, the reply bubble with its chips, the input bar, the toast, the open side
// panel, the carousel and the confetti of a pick.
Item {
    id: stage

    required property NaliaMainView view
    // Whether the window has drawn its first frame.
    required property bool drawn
    readonly property NaliaController controller: NaliaController
    readonly property alias inputBar: inputBar
    // The narrowest the column may be: as wide as its dock.
    readonly property real narrowest: dock.implicitWidth + 20

    // Where a notice of that width, centred at the top of the stage, keeps clear of the dock:
    // beside it where there is room, else below it.
    function overlayTop(noticeWidth: real): real {
        const clearOfDock = (stage.width + noticeWidth) / 2 + 8 <= dock.x
        return clearOfDock ? 14 : dock.y + dock.height + 10
    }

    clip: true
    // The glass over the stage (side panels, the carousel) frosts what lies under it; the
    // stage, which changes a few times a second, is copied from its own pictures.
    GlassBackdrop.source: behind
    GlassBackdrop.painted: characterStage

    Connections {
        target: characterStage
        function onPicturesChanged() {
            stage.GlassBackdrop.repaint()
        }
    }
    Connections {
        target: stage.view
        function onBubbleChanged() {
            stage.GlassBackdrop.refresh()
        }
        function onChipsShownChanged() {
            stage.GlassBackdrop.refresh()
        }
    }

    NaliaCharacterStageView {
        id: characterStage

        objectName: "characterStage"
        anchors.fill: parent
        emotion: stage.controller.currentEmotion
        liveState: stage.controller.liveState
        level: stage.view.level
        mouthFrame: stage.controller.speech.mouthFrame
        stageMode: stage.controller.stageMode
        onTapCharacter: stage.view.tapCharacter()
    }

    // What the overlays float over besides the stage.
    Item {
        id: behind

        anchors.fill: parent

        // The name column, beside the dock where it fits, else below it.
        ColumnLayout {
            readonly property bool besideDock: 28 + implicitWidth + 16 <= dock.x

            anchors.left: parent.left
            anchors.top: parent.top
            anchors.leftMargin: 28
            anchors.topMargin: besideDock ? 14 : dock.y + dock.height + 10
            width: Math.min(implicitWidth, stage.width - 56)
            spacing: Theme.spacingCompact

            Text {
                id: name

                objectName: "characterName"
                Layout.fillWidth: true
                text: stage.view.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.white
                font.family: Theme.fontRounded
                font.pixelSize: Theme.stageNameSize
                font.weight: Font.Black

                // The name's soft shadow: the name again in black, drawn a quarter of its size
                // and stretched back, which blurs it without a shader of its own. Once drawn it
                // is kept as a still picture: a live layer would be drawn again with every
                // frame of the stage below it.
                Item {
                    id: shadow

                    objectName: "nameShadow"
                    // Everything the picture shows, and what the kept picture showed.
                    readonly property string pictured: JSON.stringify([shadowText.text,
                        shadowText.width, shadowText.height, shadowText.font.family,
                        shadowText.font.pixelSize, shadowText.font.weight, width, height,
                        Screen.devicePixelRatio])
                    property string kept
                    // A picture can be taken of a laid out item in a shown window only.
                    readonly property bool drawable: shadowSource.width > 0
                        && shadowSource.height > 0 && Window.window !== null
                        && Window.window.visible

                    z: -1
                    x: -12
                    y: 4 - 12
                    width: (name.width + 24) / 4
                    height: (name.height + 24) / 4
                    scale: 4
                    transformOrigin: Item.TopLeft
                    function keep() {
                        if (!drawable)
                            return
                        const asked = pictured
                        shadowSource.grabToImage(result => {
                            if (asked !== shadow.pictured)
                                return
                            shadowPicture.source = result.url
                            shadow.kept = asked
                        })
                    }

                    onPicturedChanged: keep()
                    onDrawableChanged: keep()

                    // Drawn as a layer until its picture is kept.
                    Item {
                        id: shadowSource

                        anchors.fill: parent
                        visible: !shadowPicture.visible
                        layer.enabled: visible
                        layer.smooth: true

                        Text {
                            id: shadowText

                            x: 3
                            y: 3
                            width: name.width
                            scale: 0.25
                            transformOrigin: Item.TopLeft
                            text: name.text
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: Theme.blackAt(0.35)
                            font: name.font
                        }
                    }
                    Image {
                        id: shadowPicture

                        objectName: "nameShadowPicture"
                        anchors.fill: parent
                        visible: shadow.kept === shadow.pictured && status === Image.Ready
                        smooth: true
                        cache: false
                    }
                }
            }
            Text {
                objectName: "tagline"
                Layout.fillWidth: true
                text: stage.view.tagline
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.whiteAt(0.85)
                font.family: Theme.fontRounded
                font.pixelSize: Theme.bodySize
                font.weight: Font.ExtraBold
                font.letterSpacing: 1.6
            }
            RowLayout {
                Layout.topMargin: Theme.spacingTiny
                spacing: Theme.spacing

                Pill {
                    objectName: "streakPill"
                    visible: stage.view.streakText.length > 0
                    symbol: "flame.fill"
                    text: stage.view.streakText
                    tint: Theme.orange
                }
                Pill {
                    id: statusPill

                    objectName: "statusPill"
                    visible: stage.view.statusShown
                    symbol: stage.view.statusSymbol
                    text: stage.view.statusText
                    tint: stage.view.statusColor

                    HoverHandler {
                        id: statusHover
                    }
                    PlainToolTip {
                        visible: statusHover.hovered && text.length > 0
                        text: stage.view.statusHelp
                    }
                }
            }
            ArcadePress {
                id: countdown

                objectName: "focusCountdown"
                visible: stage.view.focusOn
                hoverScale: 1
                onClicked: stage.view.stopFocus()
                contentItem: Pill {
                    symbol: "timer"
                    text: stage.view.focusText
                    tint: Theme.indigo
                }
                background: null
                HelpTip {
                    host: countdown
                    text: "Click to end Focus timer"
                }
            }
        }

        StageDock {
            id: dock

            objectName: "stageDock"
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.rightMargin: Theme.spacingExtraLarge
            anchors.topMargin: Theme.spacingRoomy
            view: stage.view
        }

        // The bubble, the chips and the input bar.
        ColumnLayout {
            objectName: "bottomColumn"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 22
            width: Math.min(680, stage.width - 48)
            spacing: Theme.spacingRoomy

            // The bubble and the chips come in once the window has drawn its first frame.
            Repeater {
                model: stage.drawn ? 1 : 0

                delegate: Item {
                    visible: stage.view.caption.length > 0
                    Layout.fillWidth: true
                    Layout.preferredHeight: shown.implicitHeight
                    implicitWidth: shown.implicitWidth

                    ReplyBubble {
                        id: shown

                        objectName: "replyBubble"
                        width: parent.width
                        view: stage.view
                    }
                    // Under the new bubble, the one it replaced on its way out.
                    ReplyBubble {
                        objectName: "leavingBubble"
                        z: -1
                        width: parent.width
                        view: stage.view
                        departing: true
                    }
                }
            }
            Repeater {
                model: stage.drawn ? 1 : 0

                delegate: SuggestionChips {
                    objectName: "suggestionChips"
                    visible: stage.view.chipsShown
                    Layout.fillWidth: true
                    view: stage.view
                }
            }
            InputBar {
                id: inputBar

                objectName: "inputBar"
                Layout.fillWidth: true
                view: stage.view
            }
        }
    }

    // The side panels' slot, made by its address once the window has drawn its first frame,
    // so that the window does not wait for the panels' types either.
    Loader {
        id: sidePanels

        objectName: "sidePanelSlot"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.rightMargin: Theme.spacingLarge
        anchors.topMargin: 64
        anchors.bottomMargin: Theme.spacingLarge
        width: 360
        source: stage.drawn ? "qrc:/Nalia/SidePanelSlot.qml" : ""
    }
    Binding {
        target: sidePanels.item
        property: "accent"
        value: stage.view.color2
        when: sidePanels.item !== null
    }

    // The toast, hidden while an achievement shows, over everything else on the stage, the
    // carousel and the confetti included.
    Pill {
        objectName: "toast"
        z: 7
        anchors.horizontalCenter: parent.horizontalCenter
        y: stage.view.toast.length > 0 ? stage.overlayTop(width) : -height - 10
        opacity: stage.view.toast.length > 0 ? 1 : 0
        visible: opacity > 0
        symbol: "sparkles"
        text: toastText.text
        tint: stage.view.color2
        maximumWidth: stage.width - 80
        enabled: false

        // The last text stays while the toast leaves.
        Text {
            id: toastText

            visible: false
            text: stage.view.toast.length > 0 ? stage.view.toast : text
        }
        Behavior on y {
            Spring {
                response: 0.4
                damping: 0.8
                reduced: Theme.reduceMotion
            }
        }
        Behavior on opacity {
            NumberAnimation { duration: Theme.easeShort }
        }
    }

    // The carousel and the confetti are made only while they show; the carousel stays while it
    // leaves.
    property bool carouselPresent: view.carouselShown

    Connections {
        target: stage.view
        function onCarouselShownChanged() {
            if (stage.view.carouselShown || Theme.reduceMotion)
                stage.carouselPresent = stage.view.carouselShown
        }
    }
    Repeater {
        objectName: "carouselSlot"
        model: stage.carouselPresent ? 1 : 0

        delegate: CharacterCarousel {
            id: carousel

            objectName: "carousel"
            width: stage.width
            height: stage.height
            z: 5
            enabled: stage.view.carouselShown
            view: stage.view
            transformOrigin: Item.Center
            onCloseRequested: stage.view.carouselShown = false
            Component.onCompleted: {
                if (Theme.reduceMotion)
                    return
                scale = 0.96
                opacity = 0
                arrival.start()
            }

            Connections {
                target: stage.view
                function onCarouselShownChanged() {
                    if (stage.view.carouselShown) {
                        departure.stop()
                        arrival.start()
                    } else if (!Theme.reduceMotion) {
                        arrival.stop()
                        departure.start()
                    }
                }
            }
            ParallelAnimation {
                id: arrival

                NumberAnimation {
                    target: carousel
                    property: "scale"
                    to: 1
                    duration: Theme.springDuration(0.45, 0.85)
                    easing.type: Easing.OutCubic
                }
                NumberAnimation {
                    target: carousel
                    property: "opacity"
                    to: 1
                    duration: Theme.easeShort
                }
            }
            ParallelAnimation {
                id: departure

                onFinished: stage.carouselPresent = false

                NumberAnimation {
                    target: carousel
                    property: "scale"
                    to: 0.96
                    duration: Theme.springDuration(0.45, 0.85)
                    easing.type: Easing.OutCubic
                }
                NumberAnimation {
                    target: carousel
                    property: "opacity"
                    to: 0
                    duration: Theme.easeShort
                }
            }
        }
    }
    Repeater {
        model: stage.view.confetti && !Theme.reduceMotion ? 1 : 0

        delegate: ConfettiBurst {
            objectName: "confetti"
            width: stage.width
            height: stage.height
            z: 6
            start: stage.view.confettiStart
            colors: [stage.view.color1, stage.view.color2, ...Theme.confettiColors]
        }
    }
}
