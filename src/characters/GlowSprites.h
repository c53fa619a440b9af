#pragma once

#include <QCache>
#include <QColor>
#include <QImage>
#include <QRadialGradient>
#include <QRectF>
#include <QString>
#include <functional>

// The stage's soft shapes, made without blurring anything per frame. A blurred disc or ring is
// a radial gradient whose stops follow the exact Gaussian-blurred profile; any other shape is
// drawn once into a small image, blurred there and kept as a sprite that is drawn scaled up
// (blurred shapes carry no detail that the scaling could lose).
//
// Blur radii follow the web's conventions: a blur radius is the Gaussian's standard deviation,
// a shadow radius twice it.
class GlowSprites {
public:
    // A sprite and where it goes, in the units of the shape it was made from.
    struct Sprite {
        QImage image;
        QRectF rect;
    };

    // The brush of a ring between radii `inner` and `outer` about `centre` (a disc when `inner`
    // is 0) filled with `colour`, blurred with standard deviation `sigma`. Use it to fill a
    // circle of radius outer + 3 sigma or more.
    static QRadialGradient ring(QPointF centre, double outer, double inner, double sigma,
                                const QColor &colour);
    // How far the blurred ring's brush reaches from its centre.
    static double reach(double outer, double sigma) { return outer + 3 * sigma; }

    // The shape `draw` paints into the rectangle (0, 0, size), blurred with `sigma`, placed in
    // that rectangle's coordinates with its margin. `key` names everything the drawing depends
    // on besides size and blur; `deviceScale` is the pixels per unit it will be drawn at.
    Sprite shape(const QString &key, QSizeF size, double sigma, double deviceScale,
                 const std::function<void(QPainter &, QRectF)> &draw);
    // The picture of a glow dot, drawn scaled to each dot: `colour` (its opacity ignored)
    // fading to clear at the picture's edge. One per colour: many dots are drawn every frame.
    Sprite glowDot(const QColor &colour);

    // The same without a blur, for smooth pictures that may be kept at `pixelsPerUnit`.
    Sprite picture(const QString &key, QSizeF size, double pixelsPerUnit,
                   const std::function<void(QPainter &, QRectF)> &draw);

private:
    Sprite make(const QString &key, QSizeF size, double sigma, double scale,
                const std::function<void(QPainter &, QRectF)> &draw);

    QCache<QString, Sprite> m_sprites{48};
};
