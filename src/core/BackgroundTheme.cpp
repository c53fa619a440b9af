#include "core/BackgroundTheme.h"

#include "core/ColorHex.h"
#include "core/RawValue.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

QColor withOpacity(QColor color, float opacity) {
    color.setAlphaF(color.alphaF() * opacity);
    return color;
}

ThemePalette fixed(std::initializer_list<const char *> base, const char *blobA, const char *blobB,
                   const char *floor) {
    ThemePalette palette;
    for (const char *hex : base)
        palette.base.append(colorFromHex(QLatin1String(hex)));
    palette.blobA = colorFromHex(QLatin1String(blobA));
    palette.blobB = colorFromHex(QLatin1String(blobB));
    palette.floor = colorFromHex(QLatin1String(floor));
    return palette;
}

ThemePalette systemPalette() {
    const QPalette system = QGuiApplication::palette();
    return {{system.color(QPalette::Window), system.color(QPalette::Base)},
            withOpacity(system.color(QPalette::Highlight), 0.16f),
            withOpacity(QColor(Qt::gray), 0.18f),
            withOpacity(QColor(Qt::black), 0.06f)};
}

ThemePalette customPalette(const QColor &custom1, const QColor &custom2) {
    return {{custom1, custom2}, withOpacity(custom1, 0.9f), withOpacity(custom2, 0.9f), custom1};
}

} // namespace

QString rawValue(BackgroundTheme theme) {
    switch (theme) {
    case BackgroundTheme::subtle:
        return QStringLiteral("Subtle");
    case BackgroundTheme::peachRose:
        return QStringLiteral("Peach Rose");
    case BackgroundTheme::midnightNeon:
        return QStringLiteral("Midnight Neon");
    case BackgroundTheme::aurora:
        return QStringLiteral("Aurora");
    case BackgroundTheme::goldLuxe:
        return QStringLiteral("Gold Luxe");
    case BackgroundTheme::ocean:
        return QStringLiteral("Ocean");
    case BackgroundTheme::sunset:
        return QStringLiteral("Sunset");
    case BackgroundTheme::cosmicVoid:
        return QStringLiteral("Cosmic Void");
    case BackgroundTheme::velvetNight:
        return QStringLiteral("Velvet Night");
    case BackgroundTheme::customGradient:
        return QStringLiteral("Custom Colours");
    case BackgroundTheme::photo:
        return QStringLiteral("Photo");
    }
    Q_UNREACHABLE();
}

std::optional<BackgroundTheme> backgroundThemeFromRaw(const QString &raw) {
    return enumFromRaw(allBackgroundThemes(), raw);
}

const QList<BackgroundTheme> &allBackgroundThemes() {
    static const QList<BackgroundTheme> all = {
        BackgroundTheme::subtle,         BackgroundTheme::peachRose,  BackgroundTheme::midnightNeon,
        BackgroundTheme::aurora,         BackgroundTheme::goldLuxe,   BackgroundTheme::ocean,
        BackgroundTheme::sunset,         BackgroundTheme::cosmicVoid, BackgroundTheme::velvetNight,
        BackgroundTheme::customGradient, BackgroundTheme::photo,
    };
    return all;
}

ThemePalette palette(BackgroundTheme theme, const QColor &custom1, const QColor &custom2) {
    switch (theme) {
    case BackgroundTheme::subtle:
        return systemPalette();
    case BackgroundTheme::peachRose:
        return fixed({"FFBDA1", "FCA3B3", "F98C99"}, "FFDB9E", "FF80AD", "FFD6C2");
    case BackgroundTheme::midnightNeon:
        return fixed({"0B0620", "1A0B3D", "08051A"}, "FF2E9A", "21D4FD", "7B2FF7");
    case BackgroundTheme::aurora:
        return fixed({"021B2B", "06324A", "0A1630"}, "3DFFB3", "8A5CFF", "2EE6D6");
    case BackgroundTheme::goldLuxe:
        return fixed({"120C05", "2A1C08", "0E0904"}, "FFD36B", "C8862A", "FFC94D");
    case BackgroundTheme::ocean:
        return fixed({"03243F", "0A4A75", "06345A"}, "4FD1FF", "2B7BFF", "7FE7FF");
    case BackgroundTheme::sunset:
        return fixed({"2B0F3A", "B83B5E", "F08A4B"}, "FFB347", "FF5E7E", "FFC38A");
    case BackgroundTheme::cosmicVoid:
        return fixed({"020210", "050823", "0A0535"}, "6A5AE0", "C84BFF", "4B90FF");
    case BackgroundTheme::velvetNight:
        return fixed({"12002A", "1E0042", "0D001C"}, "CF6BF0", "FF4DC4", "A040C8");
    case BackgroundTheme::customGradient:
    case BackgroundTheme::photo:
        return customPalette(custom1, custom2);
    }
    Q_UNREACHABLE();
}
