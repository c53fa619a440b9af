import QtQuick
import Nalia

// The side panel the controller has open, at the stage's trailing edge; each comes and goes
// with the panel transition. A panel value without a panel shows nothing.
Item {
    id: slot

    // The character's colour, for the panels that take one.
    property color accent: Theme.gold

    PanelTransition {
        anchors.fill: parent
        shown: NaliaController.panel === NaliaController.History
        panel: Component {
            ChatHistoryPanel {
                controller: NaliaController
            }
        }
    }
    PanelTransition {
        id: notes

        anchors.fill: parent
        shown: NaliaController.panel === NaliaController.Notes
        panel: Component {
            NotesStudioPanel {
                controller: NaliaController
            }
        }
    }
    PanelTransition {
        id: tasks

        anchors.fill: parent
        shown: NaliaController.panel === NaliaController.Tasks
        panel: Component {
            MacTasksPanel {
                controller: NaliaController
            }
        }
    }
    // The panels are made by the transition, so their colour is handed over once they exist.
    Binding {
        target: notes.item
        property: "accent"
        value: slot.accent
        when: notes.item !== null
    }
    Binding {
        target: tasks.item
        property: "accent"
        value: slot.accent
        when: tasks.item !== null
    }
}
