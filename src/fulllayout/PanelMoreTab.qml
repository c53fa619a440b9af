pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Nalia

// The More tab of the settings panel: the keyboard shortcuts, what she can do when asked, and
// the AI provider and key.
ColumnLayout {
    id: tab

    required property NaliaController c
    // Maps of "keys" and "description", in the order shown.
    required property var shortcuts

    spacing: Theme.spacingMedium

    PanelSection {
        title: "Keyboard shortcuts"
    }
    Repeater {
        model: tab.shortcuts

        RowLayout {
            required property var modelData
            required property int index

            objectName: "shortcut" + index

            InkText {
                objectName: "keys"
                Layout.preferredWidth: 92
                text: parent.modelData.keys
                size: 11.5
                font.bold: true
                font.family: "monospace"
                color: Theme.goldInk
            }
            InkText {
                objectName: "description"
                Layout.fillWidth: true
                text: parent.modelData.description
                size: 11.5
                elide: Text.ElideRight
            }
        }
    }

    PanelSection {
        title: "Smart actions"
    }
    InkText {
        Layout.fillWidth: true
        text: PlatformWords.said("Ask: “what's the weather in Mumbai?”, “set a timer for 10 minutes”, “remind me in 20 minutes to stretch”, “what's the date?”. Reminders post a macOS notification and she tells you out loud.")
        size: 11
        inkOpacity: 0.75
        wrapMode: Text.Wrap
    }

    PanelSection {
        title: "AI"
    }
    NaliaButton {
        objectName: "credentials"
        text: "AI provider && API key…"
        symbol: "key.fill"
        onClicked: tab.c.showCredentials = true
    }
    InkText {
        objectName: "connectionStatus"
        Layout.fillWidth: true
        text: tab.c.ai.connectionStatusText
        size: 10.5
        inkOpacity: 0.55
        wrapMode: Text.Wrap
    }
}
