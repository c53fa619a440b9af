import QtQuick
import QtQuick.Layouts
import Nalia

// The settings: six tabs, the one last shown first. Each tab is made the first time it shows
// and then kept, with what was typed in it.
Item {
    id: view

    readonly property SettingsWindowModel model: windowModel

    function forgetEntry() {
        memoryModel.newFact = ""
    }

    SettingsWindowModel {
        id: windowModel
    }
    MemoryTabModel {
        id: memoryModel

        controller: NaliaController
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        SettingsTabBar {
            objectName: "tabs"
            Layout.fillWidth: true
            model: windowModel
        }
        StackLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: windowModel.tabIndex

            TabPage {
                objectName: "general"
                file: "GeneralTab.qml"
            }
            TabPage {
                objectName: "appearance"
                file: "AppearanceTab.qml"
            }
            TabPage {
                objectName: "character"
                file: "CharacterTab.qml"
            }
            TabPage {
                objectName: "voice"
                file: "VoiceTab.qml"
                initialProperties: ({
                        "speech": NaliaController.speech
                    })
            }
            TabPage {
                objectName: "memory"
                file: "MemoryTab.qml"
                initialProperties: ({
                        "memory": memoryModel
                    })
            }
            TabPage {
                objectName: "shortcuts"
                file: "ShortcutsTab.qml"
            }
        }
    }
}
