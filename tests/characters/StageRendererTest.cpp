/*
 * Compares the renderer's vignette, pixel by pixel, with a radial gradient painted directly by Qt.
 * The scene is one flat grey, so any difference in brightness away from the middle comes from the
 * vignette. One test goes through paint(), which draws the finished stage; another takes the
 * separate vignette picture from stamped() at several pixel ratios. The last checks that unusable
 * sizes and clocks leave the target untouched.
 */
#include "characters/StageRenderer.h"
#include "characters/StageScene.h"

#include <QPainter>
#include <QRadialGradient>
#include <cmath>
#include <gtest/gtest.h>

namespace {

const QColor grey(128, 128, 128);

// A stage of one grey all over: gradient, glows and floor of the same colour, no figure (the
// spinner stands in the middle), no aura or sparkles.
StageScene greyStage() {
    StageScene scene;
    scene.background.theme = BackgroundTheme::customGradient;
    scene.background.c1 = grey;
    scene.background.c2 = grey;
    scene.aura = false;
    scene.sparkles = false;
    return scene;
}

} // namespace

TEST(StageRenderer, TheVignetteDarkensTheEdgesAsOneRadialGradient) {
    for (const bool light : {false, true}) {
        SCOPED_TRACE(light ? "light" : "dark");
        const QSize size(300, 180);
        StageScene scene = greyStage();
        scene.isLight = light;
        QImage drawn(size, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&drawn);
        StageRenderer().paint(painter, size, scene, 1000);

        QImage expected(size, QImage::Format_ARGB32_Premultiplied);
        expected.fill(grey);
        QPainter reference(&expected);
        // The stage width, the longer side, sets the radii: transparent out to 0.515 * 300 = 154.5
        // points, then darkening to full strength at 0.78 * 300 = 234. On a 300 x 180 stage only
        // the corners lie beyond 154.5.
        const double d = 300;
        QRadialGradient vignette(QPointF(150, 90), 0.78 * d);
        vignette.setStops({{0, Qt::transparent},
                           {0.25 / 0.78, Qt::transparent},
                           {(0.25 + 0.78) / 2 / 0.78, Qt::transparent},
                           {1, QColor(0, 0, 0, light ? 26 : 82)}});
        reference.fillRect(expected.rect(), vignette);

        int worst = 0;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                // Leaving out a radius of 90 loses nothing of the vignette, which is still
                // transparent there.
                if (std::hypot(x - 150, y - 90) < 0.3 * d)
                    continue; // the spinner
                worst = std::max(worst,
                                 std::abs(qGray(drawn.pixel(x, y)) - qGray(expected.pixel(x, y))));
            }
        }
        // One grey level of difference is allowed for rounding when blending.
        EXPECT_LE(worst, 1);
        // A corner is 174.9 points out, about a quarter of the way from 154.5 to 234. That gives
        // an alpha near 21 in the dark look, so 128 falls to about 117, and near 7 in the light
        // one, about 125.
        EXPECT_LT(qGray(drawn.pixel(0, 0)), light ? 127 : 122) << "the corners darken";
    }
}

TEST(StageRenderer, TheVignettePictureIsTheWholeRadialGradientAtEveryScale) {
    const QSizeF size(300, 180);
    const double d = 300;
    for (const double scale : {1.0, 1.25, 2.0}) {
        for (const bool light : {false, true}) {
            SCOPED_TRACE(testing::Message() << scale << (light ? " light" : " dark"));
            StageScene scene = greyStage();
            scene.isLight = light;
            const StageLayers stage = StageRenderer().stamped(size, scale, scene, 1000);

            QImage expected((size * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
            // Set before the painter starts, so that drawing stays in points while the image has
            // more pixels: at 1.25 it is 375 x 225.
            expected.setDevicePixelRatio(scale);
            expected.fill(Qt::transparent);
            QPainter reference(&expected);
            QRadialGradient vignette(QPointF(150, 90), 0.78 * d);
            QColor edge(Qt::black);
            edge.setAlphaF(light ? 0.1f : 0.32f);
            vignette.setStops(
                {{0, Qt::transparent}, {(0.25 + 0.78) / 2 / 0.78, Qt::transparent}, {1, edge}});
            reference.fillRect(QRectF(QPointF(0, 0), size), vignette);
            reference.end();
            // The match must be exact, with no rounding allowance, because the picture stands
            // alone on transparency.
            EXPECT_EQ(stage.vignettePicture, expected);
        }
    }
}

// A stage without width and a clock that is NaN must each return before the first pixel is drawn,
// so the green fill survives.
TEST(StageRenderer, AnEmptyStageDrawsNothing) {
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::green);
    QPainter painter(&image);
    StageRenderer renderer;
    renderer.paint(painter, QSizeF(0, 20), greyStage(), 1000);
    renderer.paint(painter, QSizeF(20, 20), greyStage(), std::nan(""));
    painter.end();
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::green));
}
