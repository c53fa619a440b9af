import QtQuick
import Nalia

// The glassy highlight laid over a rounded card or tile of the same corner radius: a sheen
// from the top edge to the middle and a thin bright rim. Clicks go through to the card.
Item {
    id: gloss

    property real radius: Theme.radius

    Rectangle {
        anchors.fill: parent
        radius: gloss.radius
        gradient: Gradient {
            GradientStop { position: 0.0; color: Theme.whiteAt(0.38) }
            GradientStop { position: 0.25; color: Theme.whiteAt(0.06) }
            GradientStop { position: 0.5; color: Theme.whiteAt(0) }
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: gloss.radius
        color: "transparent"
        border.width: 1
        border.color: Theme.whiteAt(0.22)
    }
}
