#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

// The stage backdrops; the raw value is the name shown and the value stored in the settings.
enum class BackgroundTheme {
    subtle,
    peachRose,
    midnightNeon,
    aurora,
    goldLuxe,
    ocean,
    sunset,
    cosmicVoid,
    velvetNight,
    customGradient,
    photo,
};

// "Subtle", "Peach Rose", ..., "Custom Colours", "Photo".
QString rawValue(BackgroundTheme theme);
std::optional<BackgroundTheme> backgroundThemeFromRaw(const QString &raw);
const QList<BackgroundTheme> &allBackgroundThemes();

// The colours of one backdrop: the background gradient (in order), two colour blobs and the
// floor.
struct ThemePalette {
    QList<QColor> base;
    QColor blobA;
    QColor blobB;
    QColor floor;

    friend bool operator==(const ThemePalette &, const ThemePalette &) = default;
};

// `custom1` and `custom2` (the user's two colours) serve the custom and photo themes only.
// The subtle theme takes the system colours of the running application's palette, so it
// follows the light or dark look by itself.
ThemePalette palette(BackgroundTheme theme, const QColor &custom1, const QColor &custom2);
