import QtQuick
import QtQuick.Controls
import Nalia

// The app's push button: a rounded glass face with its title, and a symbol before it when it
// has one. A prominent button (the one a sheet is closed with) is filled with gold.
Button {
    id: button

    property string symbol
    property bool prominent: false
    property real textSize: Theme.bodySize

    readonly property color inkShown: prominent ? Theme.inkOnGold : Theme.ink

    focusPolicy: Qt.NoFocus
    leftPadding: Theme.spacingComfortable
    rightPadding: Theme.spacingComfortable
    topPadding: 5
    bottomPadding: 5
    opacity: enabled ? 1 : Theme.disabledOpacity

    contentItem: Row {
        spacing: 5

        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: button.symbol !== ""
            symbol: button.symbol || "checkmark"
            size: button.textSize - 1
            color: button.inkShown
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            // "&&" stands for "&" in a button's title, as a single one marks a mnemonic.
            text: button.text.replace(/&&/g, "&")
            textFormat: Text.PlainText
            font.family: Theme.fontRounded
            font.pixelSize: button.textSize
            font.weight: button.prominent ? Font.Bold : Font.DemiBold
            color: button.inkShown
        }
    }
    background: ControlFace {
        implicitHeight: 28
        radius: Theme.radiusSmall
        hovered: button.hovered
        pressed: button.down
        focused: button.visualFocus
        fill: button.prominent ? Theme.gold : "transparent"
    }
}
