#pragma once

#include "CharacterStyle.h"

class QPainter;

// Draws a hand raised to the chin, index finger on the jaw: the pose of someone thinking.
class HandPainter {
public:
    explicit HandPainter(const CharacterStyle &style);

    void paintChinHand(QPainter &painter) const;

private:
    CharacterStyle m_style;
};
