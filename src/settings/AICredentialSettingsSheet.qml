pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nalia

// The sheet where the user picks the AI service and enters its key, model and endpoint. Every
// change is saved by the AI client as it is made; "Done" (or Return, or Esc) only closes it.
// The window that shows it makes it afresh each time, so it shows the client's values as they
// are; it is narrow enough for the mini window.
Popup {
    id: sheet

    property alias client: sheetModel.client

    objectName: "credentialSheet"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(520, parent ? parent.width - 24 : 520)
    height: Math.min(implicitHeight, parent ? parent.height - 24 : implicitHeight)
    padding: 24
    modal: true
    dim: true
    focus: true
    closePolicy: Popup.CloseOnEscape

    AICredentialSheetModel {
        id: sheetModel
    }

    background: Rectangle {
        radius: 14
        color: Theme.light ? "#FBF8FC" : "#1E1530"
        border.width: 1
        border.color: Theme.inkAt(0.12)
    }

    component Caption: Text {
        textFormat: Text.PlainText
        font.family: Theme.fontRounded
        font.pixelSize: 12
        font.weight: Font.DemiBold
        color: Theme.ink
    }

    component Field: TextField {
        Layout.fillWidth: true
        font.family: Theme.fontRounded
        font.pixelSize: Theme.bodySize
        color: Theme.ink
        placeholderTextColor: Theme.inkAt(0.4)
        selectByMouse: true
        onAccepted: sheet.close()
        // A long address shows from its start.
        Component.onCompleted: cursorPosition = 0
        background: Rectangle {
            implicitHeight: 30
            radius: 7
            color: Theme.light ? "white" : Qt.rgba(1, 1, 1, 0.06)
            border.width: 1
            border.color: parent.activeFocus ? Theme.gold : Theme.inkAt(0.2)
        }
    }

    Flickable {
        anchors.fill: parent
        implicitHeight: content.implicitHeight
        contentHeight: content.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        // Return anywhere in the sheet is "Done".
        Keys.onReturnPressed: sheet.close()
        Keys.onEnterPressed: sheet.close()

        ColumnLayout {
            id: content

            width: parent.width
            spacing: 18

            RowLayout {
                spacing: 8

                SymbolIcon {
                    symbol: "key.radiowaves.forward.fill"
                    size: 16
                    color: Theme.gold
                }
                Text {
                    Layout.fillWidth: true
                    text: qsTr("Nalia AI Credential Configuration")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.family: Theme.fontRounded
                    font.pixelSize: 18
                    font.bold: true
                    color: Theme.ink
                }
                AbstractButton {
                    objectName: "doneButton"
                    focusPolicy: Qt.NoFocus
                    leftPadding: 14
                    rightPadding: 14
                    topPadding: 6
                    bottomPadding: 6
                    onClicked: sheet.close()
                    background: Rectangle {
                        radius: 7
                        color: Theme.gold
                    }
                    contentItem: Text {
                        text: qsTr("Done")
                        textFormat: Text.PlainText
                        font.family: Theme.fontRounded
                        font.pixelSize: Theme.bodySize
                        font.bold: true
                        color: Theme.inkOnGold
                    }
                }
            }

            ColumnLayout {
                spacing: 4

                Text {
                    objectName: "explanation"
                    Layout.fillWidth: true
                    text: qsTr("Paste your Nalia project API key below.") + " " + sheetModel.storageText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 13
                    color: Theme.inkAt(0.6)
                }
                Text {
                    Layout.fillWidth: true
                    text: sheetModel.configPath
                    textFormat: Text.PlainText
                    wrapMode: Text.WrapAnywhere
                    font.family: "monospace"
                    font.pixelSize: 12
                    color: Theme.inkAt(0.6)
                }
            }

            ColumnLayout {
                spacing: 6

                Caption {
                    text: qsTr("AI Provider")
                }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: Math.max(28, segments.implicitHeight + 4)
                    radius: 7
                    color: Theme.inkAt(0.08)

                    RowLayout {
                        id: segments

                        anchors.fill: parent
                        anchors.margins: 2
                        spacing: 2

                        Repeater {
                            model: sheetModel.providers

                            delegate: AbstractButton {
                                id: segment

                                required property string modelData
                                readonly property bool chosen: sheetModel.provider === modelData

                                objectName: "provider " + modelData
                                Layout.fillWidth: true
                                Layout.fillHeight: true
                                Layout.preferredWidth: 1
                                focusPolicy: Qt.NoFocus
                                onClicked: sheetModel.chooseProvider(modelData)

                                background: Rectangle {
                                    radius: 5
                                    color: segment.chosen ? Theme.gold : "transparent"
                                }
                                topPadding: 4
                                bottomPadding: 4
                                contentItem: Text {
                                    text: segment.modelData
                                    textFormat: Text.PlainText
                                    horizontalAlignment: Text.AlignHCenter
                                    verticalAlignment: Text.AlignVCenter
                                    // Two lines where the sheet is narrow.
                                    wrapMode: Text.WordWrap
                                    maximumLineCount: 2
                                    font.family: Theme.fontRounded
                                    font.pixelSize: 12
                                    font.weight: Font.DemiBold
                                    color: segment.chosen ? Theme.inkOnGold : Theme.ink
                                }
                            }
                        }
                    }
                }
            }

            ColumnLayout {
                spacing: 6

                Caption {
                    text: qsTr("API Key")
                }
                Field {
                    objectName: "keyField"
                    text: sheetModel.apiKey
                    echoMode: TextInput.Password
                    inputMethodHints: Qt.ImhHiddenText | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                    placeholderText: qsTr("Paste a Gemini key (AIza… or AQ.…), an OpenAI key (sk-…) or an Anthropic key")
                    onTextEdited: sheetModel.apiKey = text
                }
                Text {
                    objectName: "keyringWarning"
                    Layout.fillWidth: true
                    visible: sheetModel.keyringWarning !== ""
                    text: "⚠️ " + sheetModel.keyringWarning
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 12
                    color: Theme.orange
                }
            }

            GridLayout {
                // Side by side where the sheet is wide enough, one under the other in the mini
                // window.
                columns: sheet.availableWidth >= 420 ? 2 : 1
                columnSpacing: 12
                rowSpacing: 12

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    spacing: 6

                    Caption {
                        text: qsTr("Model Name")
                    }
                    Field {
                        objectName: "modelField"
                        text: sheetModel.modelName
                        placeholderText: qsTr("e.g. gemini-3.5-flash-lite or gpt-4o")
                        onTextEdited: sheetModel.modelName = text
                    }
                }
                ColumnLayout {
                    objectName: "endpointColumn"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    visible: sheetModel.endpointShown
                    spacing: 6

                    Caption {
                        text: qsTr("Endpoint URL")
                    }
                    Field {
                        objectName: "endpointField"
                        text: sheetModel.customEndpoint
                        placeholderText: sheetModel.endpointPlaceholder
                        onTextEdited: sheetModel.customEndpoint = text
                    }
                }
            }

            RowLayout {
                spacing: 8

                Rectangle {
                    objectName: "statusDot"
                    implicitWidth: 9
                    implicitHeight: 9
                    radius: 4.5
                    color: sheetModel.keyEntered ? Theme.green : Theme.orange
                }
                Text {
                    objectName: "statusText"
                    Layout.fillWidth: true
                    text: sheetModel.statusText
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 12
                    font.weight: Font.Medium
                    color: Theme.inkAt(0.6)
                }
            }
        }
    }
}
