import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nalia

// A rounded search field: the magnifier, the text and, while there is text to clear and
// `clearable` is set, a button that clears it. The owner keeps the query: it sets `text` and
// takes what the user types from `edited`.
ControlFace {
    id: field

    property alias text: input.text
    property alias placeholderText: input.placeholderText
    property alias fontSize: input.font.pixelSize
    property bool clearable: false
    readonly property alias input: input

    signal edited(string text)
    signal accepted

    implicitHeight: row.implicitHeight + 16
    radius: Theme.radiusMedium
    hovered: hover.hovered
    focused: input.activeFocus

    HoverHandler {
        id: hover
    }

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.margins: Theme.spacing
        spacing: Theme.spacingCompact

        SymbolIcon {
            symbol: "magnifyingglass"
            size: 11
            color: Theme.inkSecondary
        }
        TextField {
            id: input

            objectName: "searchField"
            Layout.fillWidth: true
            padding: 0
            background: null
            placeholderTextColor: Theme.inkSecondary
            font.family: Theme.fontRounded
            font.pixelSize: Theme.bodySize
            color: Theme.ink
            selectionColor: Theme.withOpacity(Theme.gold, 0.55)
            onTextEdited: field.edited(text)
            onAccepted: field.accepted()
        }
        AbstractButton {
            objectName: "clearSearch"
            visible: field.clearable && input.text !== ""
            focusPolicy: Qt.NoFocus
            contentItem: SymbolIcon {
                symbol: "xmark.circle.fill"
                size: 11
                color: Theme.inkAt(0.5)
            }
            onClicked: {
                input.clear()
                field.edited("")
            }
        }
    }
}
