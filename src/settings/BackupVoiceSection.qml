pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nalia

// The voice that speaks when the cloud voice cannot: the backup engine, the selected
// character's online neural voice, a preview of each engine, and the voice's status line.
ColumnLayout {
    id: section

    required property SpeechManager speech
    // The colour of the header and the status line.
    property color ink: Theme.ink

    function inkAt(opacity: real): color {
        return Theme.withOpacity(ink, opacity)
    }

    spacing: Theme.spacing

    BackupVoiceModel {
        id: backup
        speech: section.speech
    }

    Text {
        objectName: "backupHeader"
        text: "BACKUP VOICE (when Gemini is busy or out of quota)"
        textFormat: Text.PlainText
        font.family: Theme.fontRounded
        font.pixelSize: Theme.captionSize
        font.weight: Font.Black
        color: section.inkAt(0.55)
    }
    SettingsPicker {
        objectName: "engine"
        Layout.fillWidth: true
        label: "Engine"
        rows: backup.engineLabels
        chosenIndex: backup.engineIndex
        ink: section.ink
        onChosen: index => backup.chooseEngine(index)
    }
    SettingsPicker {
        objectName: "neuralVoice"
        Layout.fillWidth: true
        label: backup.voiceLabel
        rows: backup.voiceLabels
        chosenIndex: backup.voiceIndex
        ink: section.ink
        onChosen: index => backup.chooseVoice(index)
    }
    RowLayout {
        spacing: Theme.spacing

        Repeater {
            model: backup.previewTitles

            NaliaButton {
                id: previewButton

                required property string modelData
                required property int index

                objectName: "preview" + modelData
                symbol: "play.fill"
                text: modelData
                onClicked: backup.preview(previewButton.index)
            }
        }
    }
    Text {
        objectName: "backupStatus"
        visible: text !== ""
        Layout.fillWidth: true
        text: backup.status
        textFormat: Text.PlainText
        font.family: Theme.fontRounded
        font.pixelSize: Theme.captionSize
        color: section.inkAt(0.6)
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }
}
