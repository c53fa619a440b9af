pragma Singleton
import QtQuick
import Nalia

// The design tokens every view uses: colours, fonts, type sizes, corner radii, spacing and
// motion. Lengths are device-independent pixels (the points of the design). Colours that the
// C++ side computes (mood accents, stage palettes, character colours) come from there.
QtObject {
    // Whether the window shows the light appearance; the main window keeps it in step with
    // the settings.
    property bool light: false
    // Whether the desktop asks for reduced motion.
    property bool reduceMotion: MotionPreference.reduceMotion
    // How dense the glass cards are, 0 to 1 (the glass setting); the main window keeps it in
    // step with the settings.
    property real glass: 0.55

    // System colours, dark and light rows.
    readonly property color red: light ? "#FF3B30" : "#FF453A"
    readonly property color orange: light ? "#FF9500" : "#FF9F0A"
    readonly property color yellow: light ? "#FFCC00" : "#FFD60A"
    readonly property color green: light ? "#28CD41" : "#32D74B"
    readonly property color mint: light ? "#00C7BE" : "#63E6E2"
    readonly property color teal: light ? "#59ADC4" : "#6AC4DC"
    readonly property color cyan: light ? "#55BEF0" : "#5AC8F5"
    readonly property color blue: light ? "#007AFF" : "#0A84FF"
    readonly property color indigo: light ? "#5856D6" : "#5E5CE6"
    readonly property color purple: light ? "#AF52DE" : "#BF5AF2"
    readonly property color pink: light ? "#FF2D55" : "#FF375F"
    readonly property color brown: light ? "#A2845E" : "#AC8E68"
    readonly property color gray: light ? "#8E8E93" : "#98989D"

    // The gold of highlights, section titles, active icons and borders.
    readonly property color gold: Qt.rgba(1.0, 0.84, 0.45, 1.0)
    // Text and icons: near-black on light, white on dark.
    readonly property color ink: light ? Qt.rgba(0, 0, 0, 0.85) : "white"
    // Texts that step back (captions, explanations, keys in a menu).
    readonly property color inkSecondary: light ? Qt.rgba(0, 0, 0, 0.64) : Qt.rgba(1, 1, 1, 0.64)
    // Gold texts and symbols: the gold itself in the dark look, a deep gold of the same hue in
    // the light one, as the gold reads on pale glass no better than white would.
    readonly property color goldInk: legible(gold)
    // Text on a gold fill.
    readonly property color inkOnGold: Qt.rgba(0, 0, 0, 0.86)

    // What texts are drawn on. Every text colour above reads on each of them at 4.5 : 1 or more
    // in its look, as the tests measure.
    // The window behind everything, before the stage paints.
    readonly property color window: light ? "#F4EEF6" : "#12081F"
    // The card of a settings group, over the window.
    readonly property color card: inkAt(0.05)
    // A glass card over the stage where it is least kind to text: the darkest it gets in the
    // light look, the lightest in the dark one.
    readonly property color glassShade: light ? "#C9BDC8" : "#4A3D58"

    // The controls: their face at rest, under the pointer and pressed, the glass edge around
    // it and the sheen at its top, the ring of keyboard focus, and how far a disabled
    // control fades.
    readonly property color controlFill: light ? Qt.rgba(1, 1, 1, 0.72) : Qt.rgba(1, 1, 1, 0.08)
    readonly property color controlFillHover: light ? Qt.rgba(1, 1, 1, 0.95) : Qt.rgba(1, 1, 1, 0.14)
    readonly property color controlFillPressed: light ? Qt.rgba(0, 0, 0, 0.07) : Qt.rgba(1, 1, 1, 0.04)
    readonly property color controlEdge: light ? Qt.rgba(0, 0, 0, 0.14) : Qt.rgba(1, 1, 1, 0.18)
    readonly property color controlSheen: light ? Qt.rgba(1, 1, 1, 0.6) : Qt.rgba(1, 1, 1, 0.08)
    readonly property color focusRing: withOpacity(goldInk, 0.85)
    readonly property real disabledOpacity: 0.42

    // White and black in both looks: text and symbols on coloured fills, on the character cards
    // and on the stage, whose light does not follow the look.
    readonly property color white: "white"
    readonly property color black: "black"
    // A wash of white over glass and colour (rims, sheens, glosses, the tints of chips and rows),
    // white in both looks, and a shade of black (shadows, overlay dims, text on gold).
    function whiteAt(opacity: real): color {
        return Qt.rgba(1, 1, 1, opacity)
    }
    function blackAt(opacity: real): color {
        return Qt.rgba(0, 0, 0, opacity)
    }

    // Surfaces of their own: the popups (tooltips, menus of the panels), the combo box's list,
    // the credential sheet, the input bar, the stage's dock and the achievement banner.
    readonly property color popupFill: light ? Qt.rgba(1, 1, 1, 0.96) : Qt.rgba(0.12, 0.1, 0.16, 0.96)
    readonly property color menuFill: light ? "#FBF8FC" : "#241A36"
    readonly property color sheetFill: light ? "#FBF8FC" : "#1E1530"
    readonly property color inputBarFill: light ? Qt.rgba(1, 1, 1, 0.82) : Qt.rgba(0.13, 0.09, 0.2, 0.86)
    readonly property color dockFill: light ? Qt.rgba(1, 1, 1, 0.28) : Qt.rgba(0.1, 0.06, 0.16, 0.35)
    readonly property color bannerFill: light ? Qt.rgba(1, 1, 1, 0.86) : Qt.rgba(0.1, 0.07, 0.16, 0.86)
    // The palette the stock controls draw with: text fields, their alternate rows, buttons.
    readonly property color paletteBase: light ? "#FFFFFF" : "#1E1530"
    readonly property color paletteAlternateBase: light ? "#F7F2F9" : "#241A36"
    readonly property color paletteButton: light ? "#ECE4F0" : "#2A1F3D"

    // The reply bubble is white paper in both looks: its text, the thinking line, its small
    // actions and the selection.
    readonly property color paperInk: Qt.rgba(0.12, 0.12, 0.12, 1)
    readonly property color paperInkThinking: Qt.rgba(0.25, 0.25, 0.25, 1)
    readonly property color paperInkAction: Qt.rgba(0.42, 0.42, 0.42, 1)
    readonly property color paperSelection: Qt.rgba(0.55, 0.7, 1, 0.6)

    // Hues that stay the same in both looks: the tints of the dock's buttons and the gradients
    // of the sidebar's icon squares.
    readonly property color fixedPurple: "#BF5AF2"
    readonly property color fixedGreen: "#34C759"
    readonly property color fixedOrange: "#FF9500"
    readonly property color fixedBlue: "#007AFF"
    readonly property color fixedIndigo: "#5856D6"
    readonly property color fixedRed: "#FF453A"
    readonly property color roseTop: "#FF5E7E"
    readonly property color roseBottom: "#FA2D48"
    readonly property color amberTop: "#FFC83D"
    readonly property color crimsonBottom: "#D70015"

    // Accents of states: the red of a live console and of a listening push-to-talk button (top
    // and bottom of their gradients), the cyan of hands-free, the green of a saved note, the
    // deep violet the music art fades to, and the two ends of the name badge's pulse.
    readonly property color liveRedTop: Qt.rgba(1, 0.35, 0.4, 1)
    readonly property color liveRedBottom: Qt.rgba(0.8, 0.1, 0.25, 1)
    readonly property color listeningRedTop: Qt.rgba(1, 0.35, 0.45, 1)
    readonly property color listeningRedBottom: Qt.rgba(0.85, 0.1, 0.3, 1)
    readonly property color handsFreeCyan: Qt.rgba(0.3, 0.85, 1, 1)
    readonly property color savedGreen: Qt.rgba(0.4, 0.95, 0.65, 1)
    readonly property color musicArtViolet: Qt.rgba(0.35, 0.15, 0.55, 1)
    readonly property color pulseLow: Qt.rgba(1, 0.7, 0.2, 1)
    readonly property color pulseHigh: Qt.rgba(1, 0.85, 0.45, 1)
    // The warm ends of gold gradients: the talk button's top and bottom, the music widget's
    // play button and the wake-word chip.
    readonly property color goldLight: Qt.rgba(1, 0.9, 0.55, 1)
    readonly property color goldDeep: Qt.rgba(0.95, 0.65, 0.25, 1)
    readonly property color goldAmber: Qt.rgba(1.0, 0.72, 0.32, 1)
    readonly property color goldOrange: Qt.rgba(1, 0.68, 0.3, 1)
    // The confetti's colours besides the character's two.
    readonly property var confettiColors: ["yellow", "white", "pink", "cyan"]

    // A colour to write texts in: of the same hue and saturation as `c`, darkened in the light
    // look and lightened in the dark one as far as it takes to read at 4.5 : 1 on every
    // surface above (the glass's shade is the least kind of them).
    function legible(c: color): color {
        const minimum = 4.6
        if (contrast(c, glassShade) >= minimum)
            return c
        // Binary search on the lightness: the boundary is where the contrast reaches it.
        let readable = light ? 0 : 1
        let unreadable = c.hslLightness
        for (let i = 0; i < 16; ++i) {
            const middle = (readable + unreadable) / 2
            const candidate = Qt.hsla(Math.max(0, c.hslHue), c.hslSaturation, middle, 1)
            if (contrast(candidate, glassShade) >= minimum)
                readable = middle
            else
                unreadable = middle
        }
        return Qt.hsla(Math.max(0, c.hslHue), c.hslSaturation, readable, c.a)
    }
    // The contrast ratio of two opaque colours, 1 to 21.
    function contrast(a: color, b: color): real {
        const la = luminance(a), lb = luminance(b)
        return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05)
    }
    function luminance(c: color): real {
        const linear = v => v <= 0.04045 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4)
        return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b)
    }

    function inkAt(opacity: real): color {
        return withOpacity(ink, opacity)
    }
    // The colour `t` of the way from `a` to `b`, every channel alike.
    function mix(a: color, b: color, t: real): color {
        return Qt.rgba(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                       a.a + (b.a - a.a) * t)
    }
    // The colour with its own opacity scaled (a translucent colour becomes more so).
    function withOpacity(c: color, opacity: real): color {
        return Qt.rgba(c.r, c.g, c.b, c.a * opacity)
    }

    // Fonts: the rounded face of the design, emoji, and the symbols' icon font.
    readonly property string fontRounded: "Quicksand"
    readonly property string fontEmoji: "Noto Color Emoji"

    // Type sizes of the text styles.
    readonly property real largeTitleSize: 26
    readonly property real titleSize: 22
    readonly property real title2Size: 17
    readonly property real title3Size: 15
    readonly property real headlineSize: 13
    readonly property real bodySize: 13
    readonly property real calloutSize: 12
    readonly property real subheadlineSize: 11
    readonly property real footnoteSize: 10
    readonly property real captionSize: 10
    readonly property real caption2Size: 9
    // Type sizes of single places: the tiny capitals of a badge, a console card's title, the
    // titles of the sidebar's tiles and of the credential sheet, and the large display type of
    // the character cards, the carousel's heading and the character's name on the stage.
    readonly property real badgeSize: 8
    readonly property real cardTitleSize: 14
    readonly property real tileTitleSize: 16
    readonly property real sheetTitleSize: 18
    readonly property real cardNameSize: 28
    readonly property real carouselTitleSize: 40
    readonly property real stageNameSize: 54
    // The least a label that shrinks to fit its chip or swatch may shrink to.
    readonly property real fitChipMinimumSize: 8
    readonly property real fitSwatchMinimumSize: 7

    // Corner radii, from the thin track of a slider to the glass cards, and the character
    // cards' large corners. Round ends and circles take half their height instead.
    readonly property real radiusTrack: 2
    readonly property real radiusSwatch: 5
    readonly property real radiusTiny: 6
    readonly property real radiusSmall: 8
    readonly property real radiusMedium: 10
    readonly property real radiusTile: 11
    readonly property real radius: 12
    readonly property real radiusRow: 13
    readonly property real radiusField: 14
    readonly property real radiusBox: 16
    readonly property real radiusLarge: 18
    readonly property real radiusWidget: 20
    readonly property real radiusCard: 22
    readonly property real radiusPortrait: 30

    // Spacing between items and the margins and padding around them, in even steps.
    readonly property real spacingTiny: 2
    readonly property real spacingSmall: 4
    readonly property real spacingCompact: 6
    readonly property real spacing: 8
    readonly property real spacingMedium: 10
    readonly property real spacingComfortable: 12
    readonly property real spacingRoomy: 14
    readonly property real spacingLarge: 16
    readonly property real spacingExtraLarge: 20

    // Durations in milliseconds.
    readonly property int toastDuration: 2200
    readonly property int tooltipDelay: 600
    readonly property int easeShort: 200
    readonly property int easeOut: 300

    // A spring of the design (response in seconds, damping fraction) as an eased animation:
    // its duration, and the overshoot of an out-back curve (0 when it does not overshoot).
    function springDuration(response: real, damping: real): int {
        // A damped spring settles to within 1 % after ln(100) / (damping · 2π / response).
        const settle = 0.733 * response / Math.min(Math.max(damping, 0.05), 1)
        return Math.round(1000 * Math.max(response, settle))
    }
    function springOvershoot(damping: real): real {
        if (damping >= 1)
            return 0
        // The spring's first overshoot, as a fraction of the way travelled …
        const peak = Math.exp(-Math.PI * damping / Math.sqrt(1 - damping * damping))
        if (peak < 0.005)
            return 0
        // … and the out-back parameter s whose curve peaks as high: 4s³ / (27 (s + 1)²).
        let low = 0, high = 10
        for (let i = 0; i < 40; ++i) {
            const s = (low + high) / 2
            if (4 * s * s * s / (27 * (s + 1) * (s + 1)) < peak)
                low = s
            else
                high = s
        }
        return (low + high) / 2
    }
}
