import QtQuick
import Nalia

// The settings window: one for the app, shown again with the tab last chosen (or the one
// stored by whoever opens it).
ThemedWindow {
    id: window

    objectName: "settingsWindow"
    title: view.model.tabTitle
    width: 560
    height: 520
    minimumWidth: 560
    minimumHeight: 520

    // Shows the window in front, on the stored tab.
    function present() {
        view.model.readStoredTab()
        show()
        raise()
        requestActivate()
    }

    // What was half typed goes with the window, as if it were made afresh the next time.
    onClosing: view.forgetEntry()

    NaliaSettingsView {
        id: view
        anchors.fill: parent
    }
}
