/*
 * Offers two separate passes, body and earrings, so a caller can draw other layers between them.
 * Both are const and work from the stored style alone.
 */
#pragma once

#include "CharacterStyle.h"

#include <QPainterPath>

class QPainter;

// Draws the shoulders in the character's outfit, with the necklaces, headphones or straps that go
// with it, and the earrings.
class OutfitPainter {
public:
    // Keeps its own copy of the style, so later changes to the caller's object have no effect.
    explicit OutfitPainter(const CharacterStyle &style);

    void paintBody(QPainter &painter) const;
    void paintEarrings(QPainter &painter) const;

private:
    QPainterPath bodyPath() const;
    void paintSkinBody(QPainter &painter, const QPainterPath &body) const;
    void paintFabric(QPainter &painter, const QPainterPath &shape, const QColor &colour) const;

    void paintOffShoulder(QPainter &painter, const QPainterPath &body) const;
    void paintWrapDress(QPainter &painter, const QPainterPath &body) const;
    void paintBomber(QPainter &painter, const QPainterPath &body) const;
    void paintHoodie(QPainter &painter, const QPainterPath &body) const;
    void paintTankTop(QPainter &painter, const QPainterPath &body) const;

    // The sag sets depth, width and link count together.
    void paintChain(QPainter &painter, qreal sag, qreal linkSize) const;
    void paintPearls(QPainter &painter) const;
    void paintHeadphones(QPainter &painter) const;

    CharacterStyle m_style;
};
