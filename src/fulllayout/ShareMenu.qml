pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Nalia

// What this desktop offers for sharing a reply: copying it, or a new e-mail with it.
Popup {
    id: menu

    signal copyChosen
    signal emailChosen

    padding: Theme.spacingSmall
    background: Rectangle {
        radius: Theme.radiusSmall
        color: Theme.popupFill
        border.width: 1
        border.color: Theme.inkAt(0.12)
    }
    contentItem: Column {
        Repeater {
            model: [{ symbol: "doc.on.doc", title: "Copy" }, { symbol: "envelope", title: "E-mail" }]

            MenuRow {
                required property var modelData
                required property int index

                objectName: "share" + modelData.title
                symbol: modelData.symbol
                title: modelData.title
                onClicked: {
                    menu.close()
                    if (index === 0)
                        menu.copyChosen()
                    else
                        menu.emailChosen()
                }
            }
        }
    }
}
