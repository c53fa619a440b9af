import QtQuick
import Nalia

// The side panel the controller has open, at the stage's trailing edge; each comes and goes
// with the panel transition. A panel value without a panel shows nothing.
Item {
    PanelTransition {
        anchors.fill: parent
        shown: NaliaController.panel === NaliaController.History
        panel: Component {
            ChatHistoryPanel {
                controller: NaliaController
            }
        }
    }
}
