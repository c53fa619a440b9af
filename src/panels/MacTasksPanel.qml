pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nalia

// The "Mac Command Center" side panel: a request for the companion, the output volume, the
// light or dark look, a screenshot, eight applications, a web search and the newest rows of
// the task log. It owns nothing but its two fields, which start empty each time it is made.
Item {
    id: panel

    required property NaliaController controller
    // The character's colour, kept for callers that style around the panel.
    property color accent: Theme.gold
    readonly property MacTasksModel tasks: tasks

    implicitWidth: 350
    implicitHeight: 590

    MacTasksModel {
        id: tasks

        controller: panel.controller
    }

    PanelFrame {
        anchors.fill: parent
        spacing: Theme.spacingComfortable
        symbol: "command.circle.fill"
        title: PlatformWords.said(qsTr("Mac Command Center"))
        onCloseRequested: panel.controller.togglePanel(NaliaController.Tasks)

        Text {
            Layout.fillWidth: true
            text: PlatformWords.said(qsTr("Say \"Hey Nalia\" or click any action below to control music, notes, apps, and macOS settings."))
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: Theme.fontRounded
            font.pixelSize: Theme.subheadlineSize
            color: Theme.inkAt(0.68)
        }

        Flickable {
            id: scroller

            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentHeight: sections.implicitHeight
            boundsBehavior: Flickable.StopAtBounds

            ColumnLayout {
                id: sections

                width: scroller.width
                spacing: Theme.spacingRoomy

                SectionTitle {
                    text: PlatformWords.said(qsTr("Ask Nalia to Perform a Mac Task"))
                }
                FieldCard {
                    focused: requestField.activeFocus

                    TextField {
                        id: requestField

                        objectName: "requestField"
                        Layout.fillWidth: true
                        padding: 0
                        background: null
                        text: tasks.request
                        placeholderText: PlatformWords.said(qsTr("e.g. Play synthwave, Take a note, Open Safari…"))
                        placeholderTextColor: Theme.inkAt(0.45)
                        font.family: Theme.fontRounded
                        font.pixelSize: Theme.calloutSize
                        color: Theme.ink
                        selectionColor: Theme.withOpacity(Theme.gold, 0.55)
                        onTextEdited: tasks.request = text
                        onAccepted: tasks.runRequest()
                    }
                    AbstractButton {
                        objectName: "runButton"
                        focusPolicy: Qt.NoFocus
                        leftPadding: Theme.spacingMedium
                        rightPadding: Theme.spacingMedium
                        topPadding: Theme.spacingSmall
                        bottomPadding: Theme.spacingSmall
                        background: Rectangle {
                            radius: height / 2
                            color: Theme.gold
                        }
                        contentItem: Text {
                            text: qsTr("Run")
                            textFormat: Text.PlainText
                            font.family: Theme.fontRounded
                            font.pixelSize: Theme.subheadlineSize
                            font.bold: true
                            color: Theme.blackAt(0.85)
                        }
                        onClicked: tasks.runRequest()
                    }
                }

                SectionTitle {
                    text: qsTr("System Controls")
                }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: controls.implicitHeight + 20
                    radius: Theme.radiusField
                    color: Theme.whiteAt(0.06)

                    ColumnLayout {
                        id: controls

                        anchors.fill: parent
                        anchors.margins: Theme.spacingMedium
                        spacing: Theme.spacing

                        RowLayout {
                            Layout.fillWidth: true
                            spacing: Theme.spacingCompact

                            SymbolIcon {
                                symbol: "speaker.wave.3.fill"
                                size: 11
                                color: Theme.goldInk
                            }
                            Text {
                                text: PlatformWords.said(qsTr("Mac Volume"))
                                textFormat: Text.PlainText
                                font.family: Theme.fontRounded
                                font.pixelSize: Theme.calloutSize
                                font.weight: Font.Medium
                                color: Theme.ink
                            }
                            Item {
                                Layout.fillWidth: true
                            }
                            Text {
                                objectName: "volumeFigure"
                                text: tasks.volume + "%"
                                textFormat: Text.PlainText
                                font.family: Theme.fontRounded
                                font.pixelSize: Theme.calloutSize
                                font.bold: true
                                color: Theme.goldInk
                            }
                        }
                        NaliaSlider {
                            objectName: "volumeSlider"
                            Layout.fillWidth: true
                            from: 0
                            to: 100
                            value: tasks.volume
                            onMoved: tasks.setVolume(Math.trunc(value))
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: Theme.spacing

                            WideButton {
                                objectName: "appearanceButton"
                                symbol: tasks.darkMode ? "moon.stars.fill" : "sun.max.fill"
                                label: tasks.darkMode ? qsTr("Dark Mode: ON") : qsTr("Light Mode: ON")
                                onClicked: tasks.toggleDarkMode()
                            }
                            WideButton {
                                objectName: "screenshotButton"
                                symbol: "camera.viewfinder"
                                label: qsTr("Screenshot")
                                onClicked: tasks.takeScreenshot()
                            }
                        }
                    }
                }

                SectionTitle {
                    text: PlatformWords.said(qsTr("Launch macOS Apps"))
                }
                GridLayout {
                    Layout.fillWidth: true
                    columns: 4
                    columnSpacing: Theme.spacing
                    rowSpacing: Theme.spacing

                    Repeater {
                        model: tasks.apps

                        AbstractButton {
                            id: tile

                            required property var modelData

                            objectName: "app " + modelData.name
                            Layout.fillWidth: true
                            Layout.minimumWidth: 10
                            Layout.preferredWidth: 10
                            implicitHeight: 54
                            focusPolicy: Qt.NoFocus
                            background: Rectangle {
                                radius: Theme.radius
                                color: Theme.whiteAt(0.08)
                            }
                            contentItem: Column {
                                spacing: Theme.spacingSmall
                                topPadding: Theme.spacing

                                SymbolIcon {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    symbol: tile.modelData.symbol
                                    size: 15
                                    font.weight: Font.DemiBold
                                    color: Theme.goldInk
                                }
                                Text {
                                    width: parent.width
                                    horizontalAlignment: Text.AlignHCenter
                                    text: tile.modelData.label
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    font.family: Theme.fontRounded
                                    font.pixelSize: Theme.footnoteSize
                                    font.weight: Font.Medium
                                    color: Theme.ink
                                }
                            }
                            onClicked: tasks.openApp(modelData.name)
                        }
                    }
                }

                SectionTitle {
                    text: qsTr("Web & YouTube Search")
                }
                FieldCard {
                    focused: searchField.activeFocus

                    SymbolIcon {
                        symbol: "globe"
                        size: 12
                        color: Theme.inkAt(0.6)
                    }
                    TextField {
                        id: searchField

                        objectName: "searchField"
                        Layout.fillWidth: true
                        padding: 0
                        background: null
                        text: tasks.query
                        placeholderText: qsTr("Search Google or YouTube…")
                        placeholderTextColor: Theme.inkAt(0.45)
                        font.family: Theme.fontRounded
                        font.pixelSize: Theme.calloutSize
                        color: Theme.ink
                        selectionColor: Theme.withOpacity(Theme.gold, 0.55)
                        onTextEdited: tasks.query = text
                        onAccepted: tasks.search()
                    }
                    AbstractButton {
                        objectName: "searchButton"
                        focusPolicy: Qt.NoFocus
                        contentItem: Text {
                            text: qsTr("Search")
                            textFormat: Text.PlainText
                            font.family: Theme.fontRounded
                            font.pixelSize: Theme.subheadlineSize
                            font.bold: true
                            color: Theme.goldInk
                        }
                        onClicked: tasks.search()
                    }
                }

                SectionTitle {
                    text: PlatformWords.said(qsTr("Recent Mac Activity"))
                }
                Text {
                    objectName: "noTasks"
                    visible: activity.count === 0
                    text: PlatformWords.said(qsTr("No Mac tasks executed in this session yet."))
                    textFormat: Text.PlainText
                    font.family: Theme.fontRounded
                    font.pixelSize: Theme.subheadlineSize
                    color: Theme.inkAt(0.55)
                }
                Repeater {
                    id: activity

                    objectName: "activity"
                    model: tasks.recentRows

                    Rectangle {
                        id: activityRow

                        required property string icon
                        required property string title
                        required property string detail
                        required property string time

                        Layout.fillWidth: true
                        implicitHeight: Math.max(texts.implicitHeight, 26) + 16
                        radius: Theme.radiusTile
                        color: Theme.whiteAt(0.06)

                        RowLayout {
                            anchors.fill: parent
                            anchors.margins: Theme.spacing
                            spacing: Theme.spacing

                            Rectangle {
                                implicitWidth: 26
                                implicitHeight: 26
                                radius: height / 2
                                color: Theme.withOpacity(Theme.gold, 0.16)

                                SymbolIcon {
                                    anchors.centerIn: parent
                                    symbol: activityRow.icon
                                    size: 10
                                    font.bold: true
                                    color: Theme.goldInk
                                }
                            }
                            ColumnLayout {
                                id: texts

                                Layout.fillWidth: true
                                spacing: 1

                                Text {
                                    Layout.fillWidth: true
                                    text: activityRow.title
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font.family: Theme.fontRounded
                                    font.pixelSize: Theme.calloutSize
                                    font.weight: Font.DemiBold
                                    color: Theme.ink
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: activityRow.detail
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    font.family: Theme.fontRounded
                                    font.pixelSize: Theme.footnoteSize
                                    color: Theme.inkAt(0.65)
                                }
                            }
                            Text {
                                text: activityRow.time
                                textFormat: Text.PlainText
                                font.family: Theme.fontRounded
                                font.pixelSize: Theme.caption2Size
                                color: Theme.inkAt(0.45)
                            }
                        }
                    }
                }
            }
        }
    }

    // A section's title: small gold capitals.
    component SectionTitle: Text {
        textFormat: Text.PlainText
        font.family: Theme.fontRounded
        font.pixelSize: Theme.captionSize
        font.weight: Font.Black
        font.capitalization: Font.AllUppercase
        font.letterSpacing: 1.1
        color: Theme.goldInk
    }

    // A card holding a row: a field with its button.
    // A field and its buttons on one control face.
    component FieldCard: ControlFace {
        default property alias content: cardRow.data

        Layout.fillWidth: true
        implicitHeight: cardRow.implicitHeight + 16
        radius: Theme.radiusTile
        hovered: cardHover.hovered

        HoverHandler {
            id: cardHover
        }

        RowLayout {
            id: cardRow

            anchors.fill: parent
            anchors.margins: Theme.spacing
            spacing: Theme.spacing
        }
    }

    // One of the two buttons under the volume: a symbol and a label across half the card.
    component WideButton: AbstractButton {
        id: wide

        required property string symbol
        required property string label

        Layout.fillWidth: true
        Layout.preferredWidth: 10
        focusPolicy: Qt.NoFocus
        topPadding: 7
        bottomPadding: 7
        background: Rectangle {
            radius: Theme.radiusMedium
            color: Theme.whiteAt(0.10)
        }
        contentItem: Item {
            implicitHeight: 16

            Row {
                anchors.centerIn: parent
                spacing: 5

                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: wide.symbol
                    size: 11
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: wide.label
                    textFormat: Text.PlainText
                    font.family: Theme.fontRounded
                    font.pixelSize: Theme.subheadlineSize
                    font.weight: Font.DemiBold
                    color: Theme.ink
                }
            }
        }
    }
}
