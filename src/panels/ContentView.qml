pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Window
import Nalia

// The window's content over the character's stage: the mini window's controls while the
// window is the mini floating window, otherwise the full-window layout; the toast over both,
// and the credential sheet while it is asked for.
Item {
    id: root

    required property NaliaController controller
    // The text of the input: the mini field's, and the full layout's input bar's.
    property string inputText: ""
    // Whether the full layout's input bar has the keyboard focus; the mini field has its own.
    property bool inputFocused: false
    readonly property real level: content.level
    // The stage behind the controls (see the first layer below).
    property Component stage: null
    // The stage's framing: the close-up while mini, else the controller's.
    readonly property string stageMode: mini ? "Portrait Close-Up" : controller.stageMode
    readonly property bool mini: controller.miniMode
    // A staged capture: nothing takes the focus or speaks when the view appears. True when the
    // program was started with --uishot.
    property alias staged: content.staged
    readonly property ContentViewModel content: content

    implicitWidth: 360
    implicitHeight: 520
    // The glass of both layouts frosts the stage under it.
    GlassBackdrop.source: stageLoader

    ContentViewModel {
        id: content

        controller: root.controller
    }

    // The "Search History" command hands the focus to the history search.
    Connections {
        target: root.controller
        function onFocusSearchTokenChanged() {
            root.inputFocused = false;
        }
    }

    // The window keeps to the form's smallest size while this view is in it.
    Binding {
        target: root.Window.window
        property: "minimumWidth"
        value: root.mini ? 320 : 1040
        restoreMode: Binding.RestoreBindingOrValue
    }
    Binding {
        target: root.Window.window
        property: "minimumHeight"
        value: root.mini ? 460 : 700
        restoreMode: Binding.RestoreBindingOrValue
    }

    Component.onCompleted: {
        content.appeared();
        if (!content.staged)
            root.inputFocused = true;
    }

    // The character's stage, behind everything. Declared where this view's id is in scope,
    // it shows `stageMode` framing, is compact while `mini`, and follows `level`.
    Loader {
        id: stageLoader

        objectName: "stage"
        anchors.fill: parent
        sourceComponent: root.stage
    }
    Connections {
        target: stageLoader.item
        ignoreUnknownSignals: true
        function onPicturesChanged() {
            root.GlassBackdrop.refresh()
        }
    }

    // The vignette that keeps the controls readable over the stage.
    Column {
        anchors.fill: parent
        enabled: false

        Rectangle {
            width: parent.width
            height: 120
            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: Theme.blackAt(0.32)
                }
                GradientStop {
                    position: 1
                    color: "transparent"
                }
            }
        }
        Item {
            width: parent.width
            height: Math.max(0, parent.height - 390)
        }
        Rectangle {
            width: parent.width
            height: 270
            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: "transparent"
                }
                GradientStop {
                    position: 1
                    color: Theme.blackAt(0.42)
                }
            }
        }
    }

    MiniLayout {
        objectName: "miniLayout"
        anchors.fill: parent
        visible: root.mini
    }
    // The full layout, made while the window is not mini (a Repeater, because a Loader cannot
    // make a component bound to this file in Qt 6.4).
    Repeater {
        model: root.mini ? 0 : 1

        FullLayout {
            id: full

            objectName: "fullLayout"
            anchors.fill: parent
            onInputTextChanged: root.inputText = inputText
            onInputFocusedChanged: root.inputFocused = inputFocused
            Component.onCompleted: {
                if (root.inputFocused)
                    focusInput();
            }

            // Kept by a Binding: the input bar empties its field by assignment after a send.
            Binding {
                target: full
                property: "inputText"
                value: root.inputText
            }
            Connections {
                target: root
                function onInputFocusedChanged() {
                    if (root.inputFocused)
                        full.focusInput();
                }
            }
        }
    }

    // The toast, at the top.
    Item {
        id: toast

        readonly property bool shown: root.controller.toast.length > 0

        objectName: "toast"
        enabled: false
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(toastRow.implicitWidth + 32, root.width - 24)
        height: toastRow.implicitHeight + 16
        y: shown ? (root.mini ? 34 : 86) : -height
        opacity: shown ? 1 : 0
        visible: opacity > 0

        Behavior on y  {
            Spring {
                response: 0.42
                damping: 0.86
                reduced: Theme.reduceMotion
            }
        }
        Behavior on opacity  {
            NumberAnimation {
                duration: Theme.easeShort
            }
        }

        GlassBackground {
            anchors.fill: parent
            radius: height / 2
            tint: Theme.withOpacity(content.accent, 0.35)
            glow: content.accent
            glowAmount: 0.55
        }
        Row {
            id: toastRow

            anchors.centerIn: parent
            spacing: 7

            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                symbol: "sparkles"
                size: 11
                font.bold: true
                color: Theme.goldInk
            }
            Text {
                objectName: "toastText"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, root.width - 24 - 32 - 7 - 14)
                text: root.controller.toast
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: Theme.fontRounded
                font.pixelSize: Theme.calloutSize
                font.weight: Font.DemiBold
                color: Theme.ink
            }
        }
    }

    AICredentialSheetHost {
        controller: root.controller
    }

    // The mini window's controls: the music chip and the two buttons at the top, the reply
    // card and the input row at the bottom.
    component MiniLayout: ColumnLayout {
        spacing: Theme.spacing

        RowLayout {
            Layout.topMargin: 28
            Layout.leftMargin: 22
            Layout.rightMargin: 22
            spacing: Theme.spacingCompact

            AbstractButton {
                id: musicChip

                objectName: "musicChip"
                visible: content.musicPlaying
                Layout.maximumWidth: 200
                focusPolicy: Qt.NoFocus
                leftPadding: 9
                rightPadding: 9
                topPadding: 5
                bottomPadding: 5
                background: GlassBackground {
                    radius: height / 2
                    tint: Theme.gold
                }
                contentItem: Row {
                    spacing: 5

                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: "music.note"
                        size: 10
                        font.bold: true
                        color: Theme.goldInk
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, musicChip.Layout.maximumWidth - 35)
                        text: content.trackTitle
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.family: Theme.fontRounded
                        font.pixelSize: Theme.subheadlineSize
                        font.weight: Font.DemiBold
                        color: Theme.ink
                    }
                }
                onClicked: content.toggleMusic()
            }
            Item {
                Layout.fillWidth: true
            }
            IconButton {
                readonly property bool on: root.controller.speech.listener.wakeWordMode

                objectName: "wakeWordButton"
                symbol: on ? "ear.badge.waveform" : "ear"
                active: on
                help: qsTr("Toggle 'Hey Nalia' wake word")
                onClicked: root.controller.toggleWakeWord()
            }
            IconButton {
                objectName: "fullWindowButton"
                symbol: "arrow.up.left.and.arrow.down.right"
                help: AppShortcuts.hint(qsTr("Back to full window"), AppShortcuts.Mini)
                onClicked: root.controller.toggleMini()
            }
        }
        Item {
            Layout.fillHeight: true
        }
        Item {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spacingComfortable
            Layout.rightMargin: Theme.spacingComfortable
            implicitHeight: reply.implicitHeight + 20

            GlassBackground {
                anchors.fill: parent
                radius: Theme.radiusBox
                glow: content.accent
                glowAmount: root.level * 0.6
            }
            Text {
                id: reply

                objectName: "replyText"
                anchors.fill: parent
                anchors.margins: Theme.spacingMedium
                text: content.replyText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                maximumLineCount: 3
                font.family: Theme.fontRounded
                font.pixelSize: Theme.bodySize
                font.weight: Font.Medium
                color: Theme.ink
            }
        }
        Item {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spacingComfortable
            Layout.rightMargin: Theme.spacingComfortable
            Layout.bottomMargin: Theme.spacingComfortable
            implicitHeight: inputRow.implicitHeight + 12

            GlassBackground {
                anchors.fill: parent
                radius: height / 2
            }
            RowLayout {
                id: inputRow

                anchors.fill: parent
                anchors.margins: Theme.spacingCompact
                spacing: Theme.spacing

                AbstractButton {
                    id: liveButton

                    objectName: "liveButton"
                    focusPolicy: Qt.NoFocus
                    hoverEnabled: true
                    implicitWidth: 34
                    implicitHeight: 34
                    contentItem: LiveOrb {
                        liveState: root.controller.liveState
                        level: root.level
                        accent: content.accent
                        size: 34
                    }
                    onClicked: root.controller.toggleLive()

                    PlainToolTip {
                        visible: liveButton.hovered
                        text: AppShortcuts.hint(qsTr("Live mode"), AppShortcuts.Live)
                    }
                }
                TextField {
                    id: field

                    objectName: "miniField"
                    Layout.fillWidth: true
                    padding: 0
                    background: null
                    text: root.inputText
                    placeholderText: qsTr("Say 'Nalia…' or type")
                    placeholderTextColor: Theme.inkAt(0.45)
                    font.family: Theme.fontRounded
                    font.pixelSize: Theme.bodySize
                    color: Theme.ink
                    selectionColor: Theme.withOpacity(Theme.gold, 0.55)
                    Component.onCompleted: {
                        if (!content.staged)
                            forceActiveFocus();
                    }
                    onTextEdited: root.inputText = text
                    onAccepted: {
                        content.send(root.inputText);
                        root.inputText = "";
                    }
                }
            }
        }
    }
}
