pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Nalia

// The app's picker: the chosen row on a rounded glass face with a chevron, and a rounded list
// of the rows below it, the chosen one in gold.
ComboBox {
    id: box

    focusPolicy: Qt.NoFocus
    leftPadding: Theme.spacingMedium
    rightPadding: 30
    font.family: Theme.fontRounded
    font.pixelSize: Theme.bodySize
    opacity: enabled ? 1 : Theme.disabledOpacity

    contentItem: Text {
        leftPadding: 0
        text: box.displayText
        textFormat: Text.PlainText
        font: box.font
        color: Theme.ink
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    indicator: SymbolIcon {
        x: box.width - width - 10
        anchors.verticalCenter: parent.verticalCenter
        symbol: "chevron.up.chevron.down"
        size: 12
        color: Theme.inkSecondary
    }
    background: ControlFace {
        implicitWidth: 160
        implicitHeight: 30
        hovered: box.hovered
        pressed: box.pressed
        focused: box.visualFocus
    }
    delegate: ItemDelegate {
        id: row

        required property int index
        required property var modelData

        width: ListView.view.width
        highlighted: box.highlightedIndex === index
        focusPolicy: Qt.NoFocus
        contentItem: Text {
            text: box.textRole ? row.modelData[box.textRole] : row.modelData
            textFormat: Text.PlainText
            font.family: Theme.fontRounded
            font.pixelSize: Theme.bodySize
            font.weight: box.currentIndex === row.index ? Font.Bold : Font.Normal
            color: box.currentIndex === row.index ? Theme.goldInk : Theme.ink
            elide: Text.ElideRight
        }
        background: Rectangle {
            radius: Theme.radiusTiny
            color: row.highlighted ? Theme.withOpacity(Theme.gold, 0.2) : "transparent"
        }
    }
    popup: Popup {
        y: box.height + 4
        width: box.width
        implicitHeight: Math.min(contentItem.implicitHeight + topPadding + bottomPadding, 320)
        padding: Theme.spacingCompact

        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            model: box.popup.visible ? box.delegateModel : null
            currentIndex: box.highlightedIndex
            boundsBehavior: Flickable.StopAtBounds
            ScrollIndicator.vertical: ScrollIndicator {}
        }
        background: Rectangle {
            radius: Theme.radius
            color: Theme.menuFill
            border.width: 1
            border.color: Theme.controlEdge
        }
    }
}
