import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nalia

// Conversation, window, desktop control and AI settings.
SettingsForm {
    GeneralTabModel {
        id: general
        controller: NaliaController
    }

    SettingsSection {
        title: "Conversation"

        SettingsToggle {
            objectName: "autoSpeak"
            label: "Speak replies aloud"
            on: NaliaSettings.autoSpeak
            onFlipped: wanted => NaliaSettings.autoSpeak = wanted
        }
        SettingsToggle {
            objectName: "bargeIn"
            label: "Interrupt when I start talking"
            on: NaliaSettings.bargeIn
            onFlipped: wanted => NaliaSettings.bargeIn = wanted
        }
        SettingsSlider {
            objectName: "pause"
            label: "End of speech pause"
            from: 0.6
            to: 2.5
            value: NaliaSettings.silenceSeconds
            valueText: general.pauseText
            onMoved: value => NaliaSettings.silenceSeconds = value
        }
        SettingsToggle {
            objectName: "wakeWord"
            label: general.wakeWordLabel
            on: general.wakeWordOn
            onFlipped: wanted => general.requestWakeWord(wanted)
        }
    }
    SettingsSection {
        title: "Window"

        SettingsPicker {
            objectName: "stage"
            label: "Stage"
            rows: general.stageLabels
            chosenIndex: general.stageIndex
            onChosen: index => general.chooseStage(index)
        }
        NaliaButton {
            objectName: "openMini"
            text: "Open Mini Window"
            onClicked: general.openMiniWindow()
        }
    }
    SettingsSection {
        title: PlatformWords.said("Mac Control")

        SettingsLabel {
            Layout.fillWidth: true
            text: PlatformWords.said("Nalia can control Music, Notes, Safari, Reminders, Calendar, Finder and system settings. She never deletes notes or events and never sends messages.")
            font.pixelSize: Theme.calloutSize
            color: Theme.inkSecondary
        }
        NaliaButton {
            objectName: "openAutomation"
            visible: general.automationSettingsShown
            text: "Open Automation Settings…"
            onClicked: general.openAutomationSettings()
        }
    }
    SettingsSection {
        title: "AI"

        NaliaButton {
            objectName: "openCredentials"
            // A single "&" would mark a mnemonic.
            text: "AI Provider && API Key…"
            onClicked: general.openCredentials()
        }
    }
}
