pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Nalia

// The header of the full window: the dock button, who she is and how she is connected, the
// wake-word pill, the character menu, the moods, and the round buttons of the other controls.
RowLayout {
    id: bar

    property color accent: Theme.gold
    property real level: 0
    readonly property TopBarModel viewModel: top

    spacing: Theme.spacingMedium

    TopBarModel {
        id: top

        controller: NaliaController
    }

    IconButton {
        readonly property var row: top.dockButton

        objectName: "button:dock"
        symbol: row.symbol
        active: row.active
        help: row.help
        onClicked: top.press("dock")
    }

    // The identity capsule.
    Item {
        id: identity

        objectName: "identity"
        implicitWidth: identityRow.implicitWidth + 20
        implicitHeight: identityRow.implicitHeight + 12
        // At the window's smallest width the status line gives way, so the buttons stay in.
        Layout.fillWidth: true
        Layout.minimumWidth: 120
        Layout.maximumWidth: implicitWidth

        GlassBackground {
            anchors.fill: parent
            radius: height / 2
            glow: bar.accent
            glowAmount: top.identityGlow
        }
        HoverHandler {
            id: identityHover
        }
        PlainToolTip {
            visible: identityHover.hovered
            text: top.identityHelp
        }

        RowLayout {
            id: identityRow

            anchors.fill: parent
            anchors.leftMargin: Theme.spacingCompact
            anchors.rightMargin: Theme.spacingRoomy
            anchors.topMargin: Theme.spacingCompact
            anchors.bottomMargin: Theme.spacingCompact
            spacing: Theme.spacingMedium

            Item {
                implicitWidth: 34
                implicitHeight: 34

                RectangularGlow {
                    anchors.fill: avatar
                    cornerRadius: width / 2
                    glowRadius: top.avatarShadowRadius / 2
                    color: Theme.withOpacity(bar.accent, top.avatarShadowOpacity)
                }
                RadialGradient {
                    id: avatar

                    anchors.fill: parent
                    horizontalOffset: -width / 2
                    verticalOffset: -height / 2
                    horizontalRadius: 30
                    verticalRadius: 30
                    source: Rectangle {
                        width: 34
                        height: 34
                        radius: width / 2
                    }
                    gradient: Gradient {
                        GradientStop { position: 0.066; color: Theme.withOpacity(bar.accent, 0.95) }
                        GradientStop { position: 1; color: Theme.withOpacity(bar.accent, 0.25) }
                    }
                }
                SymbolIcon {
                    anchors.centerIn: parent
                    symbol: top.personaSymbol
                    size: 14
                    font.bold: true
                    color: Theme.white
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 1

                RowLayout {
                    spacing: Theme.spacingCompact

                    Text {
                        text: "Nalia"
                        textFormat: Text.PlainText
                        font.family: Theme.fontRounded
                        font.pixelSize: Theme.title3Size
                        font.weight: Font.DemiBold
                        color: Theme.ink
                    }
                    Row {
                        spacing: Theme.spacingSmall

                        Rectangle {
                            objectName: "statusDot"
                            anchors.verticalCenter: parent.verticalCenter
                            width: 6
                            height: 6
                            radius: width / 2
                            color: top.dotColor
                        }
                        Text {
                            objectName: "liveLabel"
                            anchors.verticalCenter: parent.verticalCenter
                            text: top.liveLabel
                            textFormat: Text.PlainText
                            font.family: Theme.fontRounded
                            font.pixelSize: Theme.captionSize
                            font.bold: true
                            font.letterSpacing: 0.8
                            color: Theme.inkAt(0.9)
                        }
                    }
                }
                Text {
                    objectName: "subtitle"
                    Layout.fillWidth: true
                    Layout.maximumWidth: 195
                    text: top.subtitle
                    textFormat: Text.PlainText
                    font.family: Theme.fontRounded
                    font.pixelSize: Theme.subheadlineSize
                    font.weight: Font.Medium
                    color: Theme.inkAt(0.72)
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
        }
    }

    // The wake-word pill.
    ArcadePress {
        id: pill

        objectName: "wakePill"
        implicitWidth: pillRow.implicitWidth + 24
        implicitHeight: pillRow.implicitHeight + 16
        background: Item {
            Rectangle {
                anchors.fill: parent
                radius: height / 2
                visible: top.wakeWordMode
                gradient: Gradient {
                    GradientStop { position: 0; color: Theme.gold }
                    GradientStop { position: 1; color: Theme.goldOrange }
                }
            }
            GlassBackground {
                anchors.fill: parent
                radius: height / 2
                tint: top.wakeWordMode ? Theme.gold : "transparent"
                glow: Theme.gold
                glowAmount: top.wakeWordMode ? 0.45 : 0
            }
        }
        Row {
            id: pillRow

            anchors.centerIn: parent
            spacing: Theme.spacingCompact

            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                symbol: top.wakeSymbol
                size: 11.5
                font.bold: true
                color: top.wakeWordMode ? Theme.blackAt(0.88) : Theme.goldInk
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "Hey Nalia"
                textFormat: Text.PlainText
                font.family: Theme.fontRounded
                font.pixelSize: Theme.calloutSize
                font.bold: true
                color: top.wakeWordMode ? Theme.blackAt(0.88) : Theme.ink
            }
        }

        onClicked: top.toggleWakeWord()

        PlainToolTip {
            visible: pill.hovered
            text: AppShortcuts.hint("Hands-free 'Hey Nalia' wake-word listener — say 'Nalia play music' or 'Nalia take a note' anytime", AppShortcuts.WakeWord)
        }
    }

    CharacterSwitcher {}
    MoodChips {}

    Item {
        Layout.fillWidth: true
        Layout.minimumWidth: 6
    }

    Row {
        spacing: 7

        Repeater {
            model: top.buttons

            IconButton {
                required property var modelData

                objectName: "button:" + modelData.key
                symbol: modelData.symbol
                active: modelData.active
                help: modelData.help
                onClicked: top.press(modelData.key)
            }
        }
    }
}
