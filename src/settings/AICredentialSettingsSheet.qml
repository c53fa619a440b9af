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
        radius: Theme.radiusField
        color: Theme.sheetFill
        border.width: 1
        border.color: Theme.inkAt(0.12)
    }

    component Caption: Text {
        textFormat: Text.PlainText
        font.family: Theme.fontRounded
        font.pixelSize: Theme.calloutSize
        font.weight: Font.DemiBold
        color: Theme.ink
    }

    component Field: NaliaTextField {
        Layout.fillWidth: true
        onAccepted: sheet.close()
        // A long address shows from its start.
        Component.onCompleted: cursorPosition = 0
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
                spacing: Theme.spacing

                SymbolIcon {
                    symbol: "key.radiowaves.forward.fill"
                    size: 16
                    color: Theme.goldInk
                }
                Text {
                    Layout.fillWidth: true
                    text: qsTr("Nalia AI Credential Configuration")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.family: Theme.fontRounded
                    font.pixelSize: Theme.sheetTitleSize
                    font.bold: true
                    color: Theme.ink
                }
                NaliaButton {
                    objectName: "doneButton"
                    text: qsTr("Done")
                    prominent: true
                    leftPadding: Theme.spacingRoomy
                    rightPadding: Theme.spacingRoomy
                    onClicked: sheet.close()
                }
            }

            ColumnLayout {
                spacing: Theme.spacingSmall

                Text {
                    objectName: "explanation"
                    Layout.fillWidth: true
                    text: qsTr("Paste your Nalia project API key below.") + " " + sheetModel.storageText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.bodySize
                    color: Theme.inkSecondary
                }
                Text {
                    Layout.fillWidth: true
                    text: sheetModel.configPath
                    textFormat: Text.PlainText
                    wrapMode: Text.WrapAnywhere
                    font.family: "monospace"
                    font.pixelSize: Theme.calloutSize
                    color: Theme.inkSecondary
                }
            }

            ColumnLayout {
                spacing: Theme.spacingCompact

                Caption {
                    text: qsTr("AI Provider")
                }
                NaliaSegments {
                    Layout.fillWidth: true
                    labels: sheetModel.providers
                    currentIndex: sheetModel.providerIndex
                    namePrefix: "provider "
                    onChosen: index => sheetModel.chooseProvider(sheetModel.providers[index])
                }
            }

            ColumnLayout {
                spacing: Theme.spacingCompact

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
                    font.pixelSize: Theme.calloutSize
                    color: Theme.orange
                }
            }

            GridLayout {
                // Side by side where the sheet is wide enough, one under the other in the mini
                // window.
                columns: sheet.availableWidth >= 420 ? 2 : 1
                columnSpacing: Theme.spacingComfortable
                rowSpacing: Theme.spacingComfortable

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    spacing: Theme.spacingCompact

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
                    spacing: Theme.spacingCompact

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
                spacing: Theme.spacing

                Rectangle {
                    objectName: "statusDot"
                    implicitWidth: 9
                    implicitHeight: 9
                    radius: height / 2
                    color: sheetModel.keyEntered ? Theme.green : Theme.orange
                }
                Text {
                    objectName: "statusText"
                    Layout.fillWidth: true
                    text: sheetModel.statusText
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: Theme.calloutSize
                    font.weight: Font.Medium
                    color: Theme.inkSecondary
                }
            }
        }
    }
}
