#pragma once

#include "characters/StageMark.h"
#include "core/BackgroundTheme.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QSizeF>

class GlowSprites;
class QPainter;

// The backdrop behind the character: the theme's diagonal gradient with two drifting glows,
// the theme's decorations (extra glows, a twinkling star field, soft light beams) and a glow on
// the floor; for the photo theme, the user's picture instead when it loaded.
struct StageBackground {
    BackgroundTheme theme = BackgroundTheme::customGradient;
    QColor c1; // the custom colours of the custom and photo themes
    QColor c2;
    QImage photo;         // the photo theme's picture, already decoded; null when it did not load
    bool animated = true; // whether the glows drift with the clock

    // The backdrop's own clock: the stage's, or 0 when the glows stand still.
    double clock(double t) const { return animated ? t : 0.0; }

    // The soft layers over (0, 0, size) at backdrop clock `tau`: the gradient, then the photo or
    // the glows, beams and floor glow. Soft enough to be drawn at a fraction of the resolution.
    void paintSoft(QPainter &painter, QSizeF size, double tau, GlowSprites &sprites) const;
    // The star field of the themes that have one. The stars are drawn over the soft layers, so
    // that those can be kept while the stars twinkle on every frame.
    void paintStars(QPainter &painter, QSizeF size, double tau) const;
    // The same stars as discs, none for the other themes.
    QList<StageMark> stars(QSizeF size, double tau) const;
    // Whether the soft layers hold sharp detail (a photo) and must be drawn at full resolution.
    bool showsPhoto() const { return theme == BackgroundTheme::photo && !photo.isNull(); }

    // Which decorations the theme adds.
    static bool hasExtraGlows(BackgroundTheme theme);
    static bool hasStars(BackgroundTheme theme);
    static bool hasBeams(BackgroundTheme theme);

    // The rectangle that covers `size` with the picture's aspect kept (centred, cropped).
    static QRectF aspectFill(QSizeF picture, QSizeF size);

private:
    void paintPhoto(QPainter &painter, QSizeF size) const;
    void paintShapes(QPainter &painter, QSizeF size, double tau, const ThemePalette &colours,
                     GlowSprites &sprites) const;
};
