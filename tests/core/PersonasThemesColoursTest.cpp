/*
 * Checks the fixed tables for personas and background themes, and the two conversions between hex
 * text and QColor. The theme tests build their expected colours with colorFromHex, so a fault in
 * that parser can show up there as well as in its own tests. Lookups by text have two ways to
 * miss: an unknown persona id gives the classic persona, while an unknown theme name gives no
 * value. Palettes are worked out from the theme, two custom colours and, for the subtle theme, the
 * application's palette.
 */
#include "core/BackgroundTheme.h"
#include "core/ColorHex.h"
#include "core/NaliaPersona.h"

#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>

namespace {

// What colorFromHex gives for text it cannot read. It is opaque, so the alpha check in the parsing
// test holds for the failing cases too.
const QColor fallback = QColor::fromRgb(0xFF, 0xB0, 0xA0);

} // namespace

TEST(NaliaPersona, TableAndLookupById) {
    QStringList ids;
    for (const NaliaPersona &persona : NaliaPersona::all())
        ids.append(persona.id);
    // The comparison is by order as well as content, so moving a persona in the table fails here.
    EXPECT_EQ(ids, QStringList({"classic", "bestie", "coach", "mentor", "tutor", "chill", "sassy",
                                "nightowl", "genius"}));

    const NaliaPersona &owl = NaliaPersona::byID("nightowl");
    EXPECT_EQ(owl.name, "Night Owl");
    EXPECT_EQ(owl.icon, "moon.zzz.fill");
    EXPECT_EQ(owl.voice, "Umbriel");
    EXPECT_TRUE(owl.prompt.endsWith("like you're sharing secrets at 2am."));

    // Ids are matched with their case, so "Nightowl" misses just as an empty or unknown id does. A
    // miss gives a whole usable persona whose prompt is empty, so callers need no error path.
    for (const char *id : {"Nightowl", "", "unknown"}) {
        const NaliaPersona &persona = NaliaPersona::byID(id);
        EXPECT_EQ(persona.id, "classic") << id;
        EXPECT_EQ(persona.name, "Classic Nalia");
        EXPECT_TRUE(persona.prompt.isEmpty());
        EXPECT_EQ(persona.voice, "Aoede");
    }
}

TEST(BackgroundTheme, RawValuesAreExact) {
    // Asserted, not merely expected, because first() and last() below must not be called on an
    // empty list.
    ASSERT_EQ(allBackgroundThemes().size(), 11);
    EXPECT_EQ(allBackgroundThemes().first(), BackgroundTheme::subtle);
    EXPECT_EQ(allBackgroundThemes().last(), BackgroundTheme::photo);
    for (const BackgroundTheme theme : allBackgroundThemes())
        EXPECT_EQ(backgroundThemeFromRaw(rawValue(theme)), theme);
    EXPECT_EQ(backgroundThemeFromRaw("Custom Colours"), BackgroundTheme::customGradient);
    // The stored names are matched letter by letter: neither the other spelling nor lower case is
    // read.
    EXPECT_EQ(backgroundThemeFromRaw("Custom Colors"), std::nullopt);
    EXPECT_EQ(backgroundThemeFromRaw("peach rose"), std::nullopt);
}

TEST(BackgroundTheme, Palettes) {
    const QColor custom1 = colorFromHex("#3A1C71");
    const QColor custom2 = colorFromHex("#D76D77");

    const ThemePalette ocean = palette(BackgroundTheme::ocean, custom1, custom2);
    EXPECT_EQ(ocean.base, QList<QColor>({colorFromHex("03243F"), colorFromHex("0A4A75"),
                                         colorFromHex("06345A")}));
    EXPECT_EQ(ocean.floor, colorFromHex("7FE7FF"));
    EXPECT_EQ(palette(BackgroundTheme::cosmicVoid, custom1, custom2).floor, colorFromHex("4B90FF"));
    // The fixed themes ignore the custom colours.
    EXPECT_EQ(palette(BackgroundTheme::aurora, Qt::red, Qt::blue),
              palette(BackgroundTheme::aurora, custom1, custom2));

    for (const BackgroundTheme theme : {BackgroundTheme::customGradient, BackgroundTheme::photo}) {
        const ThemePalette custom = palette(theme, custom1, custom2);
        EXPECT_EQ(custom.base, QList<QColor>({custom1, custom2}));
        // QColor's equality includes alpha, and the blob is translucent, so the colour and the
        // alpha are compared apart. The alpha gets a tolerance because QColor keeps it as an
        // integer, not as the exact fraction.
        EXPECT_EQ(custom.blobA.rgb(), custom1.rgb());
        EXPECT_NEAR(custom.blobA.alphaF(), 0.9, 0.01);
        EXPECT_EQ(custom.blobB.rgb(), custom2.rgb());
        EXPECT_EQ(custom.floor, custom1);
    }

    // The subtle theme takes its colours from this palette and not from the custom ones, so the
    // expected values are read at run time.
    const QPalette system = QGuiApplication::palette();
    const ThemePalette subtle = palette(BackgroundTheme::subtle, custom1, custom2);
    ASSERT_EQ(subtle.base.size(), 2);
    EXPECT_EQ(subtle.base[0], system.color(QPalette::Window));
    EXPECT_EQ(subtle.blobA.rgb(), system.color(QPalette::Highlight).rgb());
    EXPECT_NEAR(subtle.blobA.alphaF(), 0.16, 0.01);
    EXPECT_NEAR(subtle.floor.alphaF(), 0.06, 0.01);
}

TEST(ColorHex, ParsesTheForgivingHexForms) {
    // Three digits are doubled, so "#f0a" gives FF 00 AA. Longer numbers keep their lowest 24
    // bits: "12FF0000" loses its 12 and is red, and "7F" is a faint blue. Sixteen digits still fit
    // in 64 bits, while seventeen overflow and give the fallback. A minus sign passes only before
    // zero.
    const QList<std::pair<const char *, QColor>> cases = {
        {"#3A1C71", QColor::fromRgb(0x3A, 0x1C, 0x71)},
        {"3A1C71", QColor::fromRgb(0x3A, 0x1C, 0x71)},
        {"3a1c71", QColor::fromRgb(0x3A, 0x1C, 0x71)},
        {"  #3A1C71 \n", QColor::fromRgb(0x3A, 0x1C, 0x71)},
        {"FFF", Qt::white},
        {"#f0a", QColor::fromRgb(0xFF, 0x00, 0xAA)},
        {"##FFD36B", QColor::fromRgb(0xFF, 0xD3, 0x6B)},
        {"FF#D3#6B", QColor::fromRgb(0xFF, 0xD3, 0x6B)},
        {"12FF0000", Qt::red},
        {"ABFF0000", Qt::red},
        {"7F", QColor::fromRgb(0, 0, 0x7F)},
        {"+FF0000", Qt::red},
        {"-000000", Qt::black},
        {"FFFFFFFFFFFFFFFF", Qt::white},
        {"", fallback},
        {"#", fallback},
        {"GHIJKL", fallback},
        {"FF00ZZ", fallback},
        {"-FF0000", fallback},
        {"0x1234", fallback},
        {"1FFFFFFFFFFFFFFFF", fallback},
        {"FF 000", fallback},
    };
    for (const auto &[hex, expected] : cases) {
        const QColor colour = colorFromHex(hex);
        EXPECT_EQ(colour, expected) << '"' << hex << '"';
        EXPECT_EQ(colour.alpha(), 255);
    }
}

TEST(ColorHex, HexStringRoundTripsSixDigits) {
    for (const char *hex : {"3a1c71", "FFD36B", "000000", "ffffff", "0a0535", "D76D77"})
        EXPECT_EQ(hexString(colorFromHex(hex)), "#" + QString(hex).toUpper());
    // Channels are rounded, not cut: 0.98 * 255 is 249.9 and becomes FA, and 0.36 * 255 is 91.8
    // and becomes 5C.
    EXPECT_EQ(hexString(QColor::fromRgbF(0.98f, 0.36f, 0.62f)), "#FA5C9E");
    EXPECT_EQ(hexString(QColor::fromHsv(0, 255, 255)), "#FF0000");
    // The alpha of 40 is dropped, since the text has room for six digits only.
    EXPECT_EQ(hexString(QColor::fromRgb(10, 20, 30, 40)), "#0A141E");
    // An invalid QColor is written as white, although its channels read as zero.
    EXPECT_EQ(hexString(QColor()), "#FFFFFF");
}
