/*
 * Checks that FigureLayer reuses its composed pictures while a figure bobs, and that it still
 * draws a figure too large for its caches. The cacheKey of an image tells whether two calls
 * returned the same picture or a newly made one.
 */
#include "characters/FigureLayer.h"
#include "characters/PortraitPlacement.h"
#include "characters/StageScene.h"

#include <QPainter>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// A figure as large as the real art: a disc on a transparent square.
StageScene sceneWithFigure() {
    QImage art(1024, 1024, QImage::Format_ARGB32_Premultiplied);
    art.fill(Qt::transparent);
    QPainter painter(&art);
    painter.setBrush(Qt::darkCyan);
    painter.drawEllipse(art.rect().adjusted(100, 100, -100, -100));
    // Ended by hand because art is copied into the scene while the painter is still in scope.
    painter.end();
    StageScene scene;
    scene.portrait = ArtFrame{art, QStringLiteral("test-neutral")};
    return scene;
}

PortraitPlacement placed(double side, double bob) {
    PortraitPlacement placement;
    placement.frame = QSizeF(side, side);
    placement.bob = bob;
    return placement;
}

} // namespace

TEST(FigureLayer, AnIdleFigureIsComposedOnceForEachStepOfItsBob) {
    const StageScene scene = sceneWithFigure();
    FigureLayer layer;
    const auto bobCycle = [&] {
        // Collects the distinct pictures of one cycle, 23 positions up and the same 23 down. A
        // step of 0.25 is exact in a double, so both ways meet the same values.
        QSet<qint64> made;
        for (double bob = 0; bob <= 5.5; bob += 0.25)
            made << layer.composite(scene, placed(740, bob), 1).image.cacheKey();
        for (double bob = 5.5; bob >= 0; bob -= 0.25)
            made << layer.composite(scene, placed(740, bob), 1).image.cacheKey();
        return made;
    };

    const QSet<qint64> first = bobCycle();
    EXPECT_GE(first.size(), 3) << "the far shadow moves with the bob";
    EXPECT_EQ(bobCycle(), first) << "the next bob draws what the first one made";
}

TEST(FigureLayer, AFigureLargerThanItsCachesIsStillDrawn) {
    const StageScene scene = sceneWithFigure();
    FigureLayer layer;
    // The second pass asks again for a figure that the first could not leave in the caches.
    for (int pass = 0; pass < 2; ++pass) {
        const FigureLayer::Composite figure = layer.composite(scene, placed(2000, 0), 1);
        ASSERT_FALSE(figure.image.isNull());
        // The shadows reach past the figure, so the image is wider than its side.
        EXPECT_GT(figure.image.width(), 2000);
        const QPoint centre =
            -figure.origin + (QPointF(1000, 1000) * figure.pixelsPerPoint).toPoint();
        EXPECT_EQ(figure.image.pixelColor(centre), QColor(Qt::darkCyan))
            << "the picture, not only its shadows";
    }
}
