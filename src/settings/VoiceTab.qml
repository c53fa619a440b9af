import QtQuick
import QtQuick.Layouts
import Nalia

// Speech on or off, the cloud voice and the speed, the voice's status, and the backup voice.
SettingsForm {
    id: tab

    required property SpeechManager speech

    GeminiVoiceChoice {
        id: cloud
    }

    SettingsSection {
        title: "Voice"

        SettingsToggle {
            objectName: "voiceEnabled"
            label: "Voice enabled"
            on: tab.speech.voiceEnabled
            onFlipped: wanted => tab.speech.voiceEnabled = wanted
        }
        SettingsPicker {
            objectName: "geminiVoice"
            label: "Gemini voice"
            rows: cloud.labels
            chosenIndex: cloud.currentIndex
            onChosen: index => cloud.choose(index)
        }
        SettingsLabel {
            objectName: "voiceSaveProblem"
            visible: text !== ""
            Layout.fillWidth: true
            text: cloud.saveProblem
            font.pixelSize: Theme.captionSize
            color: Theme.orange
        }
        SettingsSlider {
            objectName: "speed"
            label: "Speed"
            from: 0.7
            to: 1.4
            value: NaliaSettings.speechRate
            onMoved: value => NaliaSettings.speechRate = value
        }
        SettingsLabel {
            objectName: "voiceStatus"
            visible: text !== ""
            Layout.fillWidth: true
            text: tab.speech.voiceStatus
            font.pixelSize: Theme.captionSize
            color: Theme.inkSecondary
        }
    }
    SettingsSection {
        BackupVoiceSection {
            Layout.fillWidth: true
            speech: tab.speech
            ink: Theme.ink
        }
    }
}
