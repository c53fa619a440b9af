/*
 * Checks the confetti, the press effect and two drawn shapes. The path of a confetti piece is
 * computed from index, time and canvas alone, so it is tested without a window; the rest runs in
 * small QML scenes that are shown, driven by start times or mouse events, and judged by properties
 * and grabbed pixels. Animated values are waited for, while pixels are compared with wide margins.
 */
#include "app/ConfettiBurst.h"
#include "support/QmlFixture.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Pixels drawn over a black background.
int drawnPixels(const QImage &image) {
    // The mask drops the alpha byte, which would otherwise make opaque black count as drawn.
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xffffff) != 0;
    return count;
}

} // namespace

TEST(ConfettiBurst, PiecesFollowFromTheirIndex) {
    const QSizeF canvas(400, 300);
    // Pairs of index and width. Multiples of 4 are round and 8 wide; of the others, multiples of 3
    // are 6 wide and the rest 9. Index 0 is a multiple of both and comes out round.
    const QList<std::pair<int, double>> shapes = {{0, 8}, {4, 8}, {8, 8}, {3, 6}, {6, 6},
                                                  {9, 6}, {1, 9}, {2, 9}, {5, 9}, {7, 9}};
    for (const auto &[index, width] : shapes) {
        const ConfettiBurst::Piece piece = ConfettiBurst::piece(index, 0.5, canvas);
        EXPECT_EQ(piece.round, index % 4 == 0) << index;
        EXPECT_DOUBLE_EQ(piece.shape.width(), width) << index;
        EXPECT_DOUBLE_EQ(piece.shape.height(), piece.round ? 8 : 5) << index;
    }
    // Every piece starts at the launch point, turned by its index, and flies off at 260 to
    // 680 points a second while gravity pulls it down.
    for (int index = 0; index < ConfettiBurst::pieceCount; ++index) {
        const ConfettiBurst::Piece start = ConfettiBurst::piece(index, 0, canvas);
        // On this canvas of 400 by 300 the launch point is half the width across and 0.42 of the
        // height down.
        EXPECT_EQ(start.position, QPointF(200, 126));
        EXPECT_DOUBLE_EQ(start.angle, index);
        // Gravity adds 520 times the square of the time, 5.2 points after 0.1 seconds. With that
        // taken off, the straight flight remains: 26 to 68 points for 260 to 680 points a second.
        const QPointF flight = ConfettiBurst::piece(index, 0.1, canvas).position - start.position -
                               QPointF(0, 520 * 0.01);
        EXPECT_GE(std::hypot(flight.x(), flight.y()), 26 - 1e-9);
        EXPECT_LE(std::hypot(flight.x(), flight.y()), 68 + 1e-9);
    }
    // The opacity falls evenly over 1.6 seconds: at 1.59 it is 1 - 1.59 / 1.6 = 0.00625.
    EXPECT_NEAR(ConfettiBurst::piece(0, 1.59, canvas).opacity, 0.00625, 1e-9);
    EXPECT_DOUBLE_EQ(ConfettiBurst::piece(0, 1.6, canvas).opacity, 0);
}

TEST(ConfettiBurst, DrawsForOnePointSixSecondsThenStopsItsClock) {
    const auto view =
        QmlFixture::fromSource("import QtQuick\nimport Nalia\nRectangle { color: 'black'\n"
                               "  ConfettiBurst { objectName: 'burst'; anchors.fill: parent;\n"
                               "    colors: ['#ff3b30', '#ffd60a'] } }",
                               {}, QSize(300, 300));
    ASSERT_TRUE(view->ok()) << view->errors().toStdString();
    ASSERT_TRUE(view->show());
    auto *burst = view->find<ConfettiBurst>("burst");
    EXPECT_FALSE(burst->running());
    EXPECT_EQ(drawnPixels(view->grab()), 0);

    QSignalSpy running(burst, &ConfettiBurst::runningChanged);
    // A start in the past shows the burst at that age at once, here with the pieces already spread
    // out from the launch point.
    burst->setStart(QDateTime::currentDateTimeUtc().addMSecs(-100));
    EXPECT_TRUE(burst->running());
    EXPECT_GT(drawnPixels(view->grab()), 500);

    // At an age of 1.5 seconds about 0.1 remains, so the burst has to end by itself well within
    // the wait below.
    burst->setStart(QDateTime::currentDateTimeUtc().addMSecs(-1500));
    EXPECT_TRUE(burst->running());

    ASSERT_TRUE(running.wait(1000));
    EXPECT_FALSE(burst->running());
    EXPECT_EQ(drawnPixels(view->grab()), 0);
    // A burst that never started, or had no colours, draws nothing either.
    burst->setColors({});
    burst->setStart(QDateTime::currentDateTimeUtc());
    EXPECT_EQ(drawnPixels(view->grab()), 0);
}

// Press and hover change the size, each with its own spring; with reduced motion only the
// brightening under the pointer stays.
TEST(ArcadePress, ShrinksWhenPressedAndGrowsAndBrightensUnderThePointer) {
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        const auto view = QmlFixture::fromSource(
            "import QtQuick\nimport Nalia\nItem { property bool reduced\n"
            "  Binding { target: Theme; property: 'reduceMotion'; value: reduced }\n"
            "  ArcadePress { objectName: 'button'; x: 40; y: 40; width: 60; height: 40;\n"
            "    hoverScale: 1.1 } }",
            {{"reduced", reduced}}, QSize(140, 120));
        ASSERT_TRUE(view->ok()) << view->errors().toStdString();
        ASSERT_TRUE(view->show());
        auto *button = view->find<QQuickItem>("button");
        // Polls because the springs need time to come to rest. Both values must be on target in
        // the same check; the growth under the pointer is in hoverFactor, and the item's own scale
        // changes only with the press.
        const auto settlesAt = [&](double scale, double hover) {
            return QTest::qWaitFor(
                [&] {
                    return qFuzzyCompare(button->scale(), scale) &&
                           qFuzzyCompare(button->property("hoverFactor").toDouble(), hover);
                },
                2000);
        };

        // The button covers 40 to 100 across and 40 to 80 down, so the pointer starts outside it
        // and then enters.
        QTest::mouseMove(view->window(), QPoint(5, 5));
        QTest::mouseMove(view->window(), QPoint(70, 60));
        EXPECT_TRUE(settlesAt(1, reduced ? 1 : 1.1));
        // The brightening's module loads at the first hover.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return button->property("layer").value<QObject *>()->property("enabled").toBool();
        }));

        QTest::mousePress(view->window(), Qt::LeftButton, {}, QPoint(70, 60));
        // The press takes back the growth and the brightening although the pointer is still over
        // the button.
        EXPECT_TRUE(settlesAt(reduced ? 1 : 0.93, 1));
        EXPECT_FALSE(button->property("layer").value<QObject *>()->property("enabled").toBool());
        QTest::mouseRelease(view->window(), Qt::LeftButton, {}, QPoint(70, 60));
        // Neither the Tab key nor the click just made may give the button the focus.
        EXPECT_EQ(button->activeFocusOnTab(), false);
        EXPECT_FALSE(button->hasActiveFocus());
    }
}

TEST(Shapes, TriangleAndGlossDrawWhereTheyShouldAndLetClicksThrough) {
    const auto view = QmlFixture::fromSource(
        "import QtQuick\nimport Nalia\n"
        "Rectangle { color: 'black'; property int clicks: 0\n"
        "  Triangle { objectName: 'tail'; width: 40; height: 20; color: 'white' }\n"
        "  Rectangle { y: 40; width: 80; height: 80; radius: 12; color: '#202020'\n"
        "    MouseArea { anchors.fill: parent; onClicked: clicks++ }\n"
        "    Gloss { objectName: 'gloss'; anchors.fill: parent; radius: 12 } } }",
        {}, QSize(80, 120));
    ASSERT_TRUE(view->ok()) << view->errors().toStdString();
    ASSERT_TRUE(view->show());
    const QImage image = view->grab();
    // The tail points up: its apex at the top middle, its base across the bottom.
    EXPECT_GT(qGray(image.pixel(20, 2)), 128);
    // The triangle is 40 wide and 20 high, so at y = 2 it spans only x = 18 to 22 and at y = 18 it
    // spans 2 to 38. The same two columns are therefore outside it here and inside it below.
    EXPECT_LT(qGray(image.pixel(3, 2)), 40);
    EXPECT_LT(qGray(image.pixel(37, 2)), 40);
    EXPECT_GT(qGray(image.pixel(3, 18)), 128);
    EXPECT_GT(qGray(image.pixel(37, 18)), 128);
    // The sheen fades from the top edge to the middle of the card.
    const int top = qGray(image.pixel(40, 42));
    // The card begins at y = 40 and its middle is at 80. The samples lie 2, 20 and 60 points down,
    // so the last is past the sheen and shows the card's own grey, 0x20.
    const int quarter = qGray(image.pixel(40, 60));
    const int lower = qGray(image.pixel(40, 100));
    EXPECT_GT(top, quarter + 30);
    EXPECT_GE(quarter, lower);
    EXPECT_NEAR(lower, 0x20, 3);

    // The gloss lies above the mouse area, so the click is counted only if the gloss lets it pass.
    view->click(view->find<QQuickItem>("gloss"));
    EXPECT_EQ(view->root()->property("clicks").toInt(), 1);
}
