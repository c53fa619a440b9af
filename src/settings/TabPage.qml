import QtQuick
import QtQuick.Layouts

// One page of the settings' tabs: made the first time it shows, then kept.
Loader {
    id: page

    // The page's QML file, and what it is made with.
    required property url file
    property var initialProperties: ({})

    readonly property bool shown: StackLayout.isCurrentItem

    function make() {
        if (!item)
            setSource(file, initialProperties)
    }

    onShownChanged: if (shown)
        make()
    Component.onCompleted: if (shown)
        make()
}
