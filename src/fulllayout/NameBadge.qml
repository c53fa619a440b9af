pragma ComponentBehavior: Bound
import QtQuick
import Nalia

// "NALIA" in gold whose middle glows warmer and back, about every four seconds, readable in
// both looks. It pulses only while shown, and not at all with reduced motion.
Row {
    id: badge

    // 0…1, the pulse of the middle colour.
    property real pulse
    readonly property color pulseColor: Theme.mix(Theme.pulseLow, Theme.pulseHigh, pulse)

    height: 14
    spacing: Theme.spacingTiny

    // The glow is slow and the letters small: ten steps a second show it all, where an
    // animation would have the whole window drawn at every refresh of the display.
    Timer {
        interval: 100
        repeat: true
        running: badge.visible && !Theme.reduceMotion
        onTriggered: badge.pulse = (1 - Math.cos(2 * Math.PI * Date.now() / 3926)) / 2
    }

    Repeater {
        model: ["N", "A", "L", "I", "A"]

        Text {
            required property string modelData
            required property int index

            // The gradient runs gold, pulse, gold across the word.
            readonly property real weight: 1 - Math.abs(index - 2) / 2

            anchors.verticalCenter: badge.verticalCenter
            text: modelData
            textFormat: Text.PlainText
            font.family: Theme.fontRounded
            font.pixelSize: Theme.captionSize
            font.weight: Font.Black
            // Of the gold's deep shade in the light look, as every gold text.
            color: Theme.legible(Qt.rgba(Theme.gold.r + (badge.pulseColor.r - Theme.gold.r) * weight,
                                         Theme.gold.g + (badge.pulseColor.g - Theme.gold.g) * weight,
                                         Theme.gold.b + (badge.pulseColor.b - Theme.gold.b) * weight, 1))
        }
    }
}
