import QtQuick
import Nalia

// The glass card behind a view: fill the view with it, beneath its content. It follows the
// appearance and the glass setting; callers give the corner radius (half the height for a
// capsule or a circle) and, where they want them, a tint, a glow and its amount. Under its
// fills lies what the card floats over, blurred, where an ancestor names that as its
// GlassBackdrop.source.
GlassCard {
    id: card

    light: Theme.light
    intensity: Theme.glass
    frost: frost

    GlassFrost {
        id: frost

        objectName: "glassFrost"
        anchors.fill: parent
        z: -1
        radius: card.radius
    }
}
