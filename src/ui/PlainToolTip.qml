import QtQuick
import QtQuick.Controls

// The tooltip of every view. Its text is shown as it stands: the stock tooltip reads markup,
// and a tip may carry a chat title, a note or a track name.
ToolTip {
    id: tip

    delay: Theme.tooltipDelay
    padding: Theme.spacingCompact
    contentItem: Text {
        text: tip.text
        textFormat: Text.PlainText
        font.family: Theme.fontRounded
        font.pixelSize: Theme.captionSize + 1
        color: Theme.ink
        wrapMode: Text.Wrap
    }
    background: Rectangle {
        radius: Theme.radiusTiny
        color: Theme.popupFill
        border.width: 1
        border.color: Theme.inkAt(0.12)
    }
}
