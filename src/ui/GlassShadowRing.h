#pragma once

#include "ui/GlassStyle.h"
#include "ui/ImagePieces.h"

#include <QImage>
#include <QMarginsF>
#include <QSizeF>

// The shadows of a glass card, drawn only outside its outline and only as far as they can be
// seen. They are painted around a model card just large enough for the rounded corners and the
// shadows' offsets, and laid around the real card as a ring: the corners as painted, the
// straight sides stretched from the model's middle, along which the shadows do not change. A
// large card costs no more to paint than a small one, and nothing is drawn over its inside.
class GlassShadowRing {
public:
    GlassShadowRing() = default;
    GlassShadowRing(const QSizeF &card, double radius, const GlassStyle &style);

    // How far past each side of the card the shadows show.
    const QMarginsF &reach() const { return m_reach; }
    // The model card's shadows, at `dpr` pixels a point.
    QImage paint(double dpr) const;
    // Where the pieces of paint()'s picture go around the card.
    QList<ImagePiece> pieces(double dpr) const;

private:
    QSizeF m_card;
    QSizeF m_model;
    double m_radius = 0;
    GlassStyle m_style;
    QMarginsF m_reach;
};
