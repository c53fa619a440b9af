import QtQuick
import Nalia

// The credential sheet while the controller asks for it, made afresh each time so that it shows
// the AI client's values as they are; closing it ends the request. A loader places the sheet in
// the window it lies in, and cannot make a bound component: the sheet reads the host by its id
// unbound.
// qmllint disable unqualified
Loader {
    id: host

    required property NaliaController controller

    active: controller.showCredentials
    sourceComponent: AICredentialSettingsSheet {
        client: host.controller.ai
        visible: true
        onClosed: host.controller.showCredentials = false
    }
}
