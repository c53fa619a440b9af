import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nalia

// A menu item that shows its keys beside its title, as desktop menus do, so the keys can be
// learnt from the menus.
MenuItem {
    id: item

    // The keys as the desktop writes them; none show when empty.
    property string keysText

    readonly property color inkShown: item.highlighted ? item.palette.highlightedText
                                                       : item.palette.text

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    leftPadding: Theme.spacingMedium
    rightPadding: Theme.spacingComfortable

    contentItem: RowLayout {
        spacing: 24
        opacity: item.enabled ? 1 : 0.45

        Text {
            Layout.fillWidth: true
            text: item.text
            textFormat: Text.PlainText
            font: item.font
            color: item.inkShown
            elide: Text.ElideRight
        }
        Text {
            objectName: "menuKeys"
            visible: item.keysText !== ""
            text: item.keysText
            textFormat: Text.PlainText
            font.family: item.font.family
            font.pixelSize: Theme.calloutSize
            color: item.highlighted ? item.palette.highlightedText : Theme.inkSecondary
        }
    }
}
