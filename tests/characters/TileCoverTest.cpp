#include "characters/TileCover.h"

#include <QPainter>
#include <gtest/gtest.h>

// A 64 x 32 picture in tiles of 16: opaque red over the left half, one faint pixel at the top
// right. A tile is opaque only if its neighbouring pixels are too, and one that is clear
// itself still counts when a neighbouring pixel is not: a smooth scaling mixes those in.
TEST(TileCover, TilesAreOpaqueTranslucentOrLeftOut) {
    QImage picture(64, 32, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter(&picture).fillRect(QRect(0, 0, 32, 32), Qt::red);
    picture.setPixel(56, 4, qPremultiply(qRgba(255, 255, 255, 20)));

    const TileCover cover = TileCover::of(picture, 16);
    EXPECT_EQ(cover.opaque, (QList<QRect>{QRect(0, 0, 16, 16), QRect(0, 16, 16, 16)}));
    EXPECT_EQ(cover.translucent,
              (QList<QRect>{QRect(16, 0, 16, 16), QRect(32, 0, 16, 16), QRect(48, 0, 16, 16),
                            QRect(16, 16, 16, 16), QRect(32, 16, 16, 16)}));
}
