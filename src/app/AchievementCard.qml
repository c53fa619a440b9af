import QtQuick
import QtQuick.Layouts
import Nalia

// The content of the achievement banner: a gold badge with the achievement's symbol, then
// "ACHIEVEMENT", its title and, when it has one, its subtitle.
RowLayout {
    id: card

    required property string symbol
    required property string title
    required property string subtitle

    spacing: Theme.spacingComfortable

    Rectangle {
        Layout.preferredWidth: 40
        Layout.preferredHeight: 40
        radius: Theme.radius
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.yellow }
            GradientStop { position: 1; color: Theme.orange }
        }

        SymbolIcon {
            anchors.centerIn: parent
            symbol: card.symbol
            size: 18
            color: Theme.white
        }
    }
    ColumnLayout {
        spacing: Theme.spacingTiny

        Text {
            text: "ACHIEVEMENT"
            textFormat: Text.PlainText
            font.family: Theme.fontRounded
            font.pixelSize: Theme.captionSize
            font.weight: Font.Black
            font.letterSpacing: 1.4
            color: Theme.inkAt(0.6)
        }
        Text {
            objectName: "achievementTitle"
            text: card.title
            textFormat: Text.PlainText
            font.family: Theme.fontRounded
            font.pixelSize: Theme.title3Size
            font.weight: Font.ExtraBold
            color: Theme.ink
        }
        Text {
            objectName: "achievementSubtitle"
            visible: card.subtitle.length > 0
            text: card.subtitle
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            Layout.maximumWidth: 320
            font.family: Theme.fontRounded
            font.pixelSize: Theme.captionSize
            color: Theme.inkAt(0.6)
        }
    }
}
