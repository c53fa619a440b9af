import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nalia

// The Voice tab of the settings panel: the cloud voice, how fast she talks, when replies are
// spoken, live mode's pause, and what happens when the free voice budget runs out.
ColumnLayout {
    id: tab

    required property NaliaController c
    readonly property NaliaSettings settings: c.settings

    spacing: Theme.spacingRoomy

    PanelVoiceModel {
        id: voice

        controller: tab.c
    }
    GeminiVoiceChoice {
        id: geminiVoice
    }

    PanelSection {
        title: "Gemini voice"
    }
    RowLayout {
        Layout.fillWidth: true

        NaliaComboBox {
            id: voiceBox

            objectName: "geminiVoice"
            Layout.fillWidth: true
            model: geminiVoice.labels
            currentIndex: geminiVoice.currentIndex
            onActivated: index => {
                geminiVoice.choose(index)
                currentIndex = Qt.binding(() => geminiVoice.currentIndex)
            }
        }
        NaliaButton {
            objectName: "preview"
            text: "Preview"
            symbol: "play.fill"
            onClicked: voice.preview()
        }
    }
    InkText {
        objectName: "voiceSaveProblem"
        Layout.fillWidth: true
        visible: text !== ""
        text: geminiVoice.saveProblem
        size: 10.5
        color: Theme.orange
        wrapMode: Text.Wrap
    }
    BackupVoiceSection {
        objectName: "backupVoice"
        Layout.fillWidth: true
        speech: tab.c.speech
        ink: Theme.ink
    }
    PanelSlider {
        objectName: "speed"
        Layout.fillWidth: true
        title: "Speed"
        valueText: voice.speedText
        value: tab.settings.speechRate
        from: 0.75
        to: 1.4
        onMoved: value => tab.settings.speechRate = value
    }
    NaliaSwitch {
        objectName: "autoSpeak"
        Layout.fillWidth: true
        text: "Speak replies automatically"
        checked: tab.settings.autoSpeak
        onToggled: tab.settings.autoSpeak = checked
    }
    NaliaSwitch {
        objectName: "voiceOn"
        Layout.fillWidth: true
        text: "Voice on"
        checked: tab.c.speech.voiceEnabled
        onToggled: tab.c.speech.voiceEnabled = checked
    }

    PanelSection {
        title: "Live mode (hands-free)"
    }
    NaliaSwitch {
        objectName: "bargeIn"
        Layout.fillWidth: true
        text: "Interrupt her by talking (barge-in)"
        checked: tab.settings.bargeIn
        onToggled: tab.settings.bargeIn = checked
    }
    PanelSlider {
        objectName: "silence"
        Layout.fillWidth: true
        title: "Send after silence"
        valueText: voice.silenceText
        value: tab.settings.silenceSeconds
        from: 0.6
        to: 2.5
        onMoved: value => tab.settings.silenceSeconds = value
    }
    InkText {
        Layout.fillWidth: true
        text: "Live mode keeps the mic open, sends when you pause, speaks the reply, then listens again. Her own voice is never transcribed; barge-in only triggers when you're clearly louder than her playback (headphones work best)."
        size: 10.5
        inkOpacity: 0.6
        wrapMode: Text.Wrap
    }

    PanelSection {
        title: "Natural voice budget"
    }
    InkText {
        objectName: "budget"
        Layout.fillWidth: true
        text: voice.budgetText
        size: 10.5
        inkOpacity: 0.6
        wrapMode: Text.Wrap
    }
    InkText {
        objectName: "notice"
        Layout.fillWidth: true
        visible: text !== ""
        text: tab.c.speech.voiceNotice
        size: 10.5
        font.weight: Font.DemiBold
        color: Theme.orange
        wrapMode: Text.Wrap
    }
    NaliaButton {
        objectName: "retry"
        text: "Retry Gemini voice now"
        onClicked: voice.retryGeminiVoice()
    }
    InkText {
        objectName: "status"
        Layout.fillWidth: true
        visible: text !== ""
        text: tab.c.speech.voiceStatus
        size: 10.5
        inkOpacity: 0.5
        wrapMode: Text.Wrap
    }
}
