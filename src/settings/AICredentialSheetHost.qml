import QtQuick
import Nalia

// The credential sheet while the controller asks for it, made afresh each time so that it shows
// the AI client's values as they are; closing it ends the request. Loaded by its address: a
// Loader cannot make a component bound to the file that declares it in Qt 6.4.
Loader {
    id: host

    required property NaliaController controller

    active: controller.showCredentials
    source: "qrc:/Nalia/AICredentialSettingsSheet.qml"
    onLoaded: {
        const sheet = item as AICredentialSettingsSheet;
        sheet.client = host.controller.ai;
        sheet.open();
    }

    Connections {
        target: host.item as AICredentialSettingsSheet
        function onClosed() {
            host.controller.showCredentials = false;
        }
    }
}
