import QtQuick
import QtQuick.Layouts
import Nalia

// The capsule of the stage's pills and of the toast: a symbol and a one-line text in white on
// a glossy fill of the tint, with a thin bright rim and a soft glow of the tint under it.
Item {
    id: pill

    required property string symbol
    required property string text
    property color tint: Theme.orange
    // Long texts elide at this width.
    property real maximumWidth: 360

    implicitWidth: Math.min(row.implicitWidth + 22, maximumWidth)
    implicitHeight: row.implicitHeight + 12

    Rectangle {
        x: 0
        y: 3
        width: parent.width
        height: parent.height
        radius: height / 2
        color: Theme.withOpacity(pill.tint, 0.3)
    }
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.lighter(pill.tint, 1.18) }
            GradientStop { position: 1; color: pill.tint }
        }
        border.width: 1
        border.color: Theme.whiteAt(0.35)
    }
    RowLayout {
        id: row

        anchors.centerIn: parent
        width: Math.min(implicitWidth, pill.width - 22)
        spacing: Theme.spacingCompact

        SymbolIcon {
            symbol: pill.symbol
            size: 11
            color: Theme.white
            font.weight: Font.Black
        }
        Text {
            objectName: "pillText"
            Layout.fillWidth: true
            Layout.maximumWidth: pill.maximumWidth - 40
            text: pill.text
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.white
            font.family: Theme.fontRounded
            font.pixelSize: Theme.calloutSize
            font.weight: Font.Black
        }
    }
}
