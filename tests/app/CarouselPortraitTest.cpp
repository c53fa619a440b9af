#include "characters/NaliaCharacter.h"
#include "core/ColorHex.h"
#include "support/QmlFixture.h"

#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Whether two colours differ by at most `tolerance` in every channel.
bool near(const QColor &a, const QColor &b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// The colour of a linear gradient from `from` at `start` to `to` at `end`, at `point`.
QColor gradientAt(QPointF point, QPointF start, QPointF end, const QColor &from, const QColor &to) {
    const QPointF along = end - start;
    const double t = QPointF::dotProduct(point - start, along) / QPointF::dotProduct(along, along);
    const auto mix = [t](double a, double b) { return qRound(a + (b - a) * t); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()),
                  mix(from.blue(), to.blue()));
}

} // namespace

// A card on grey is cut to its 30-point corners; its brighter colour at the top trailing corner
// runs to the darker at the bottom leading one, and its face fades out towards its foot, where
// the colours show alone.
TEST(CarouselPortrait, IsCutToItsCornersAndItsFaceFadesOutAtTheFoot) {
    const auto view = QmlFixture::fromSource(
        "import QtQuick\nimport Nalia\nRectangle { color: '#808080'\n"
        "  CarouselPortrait { objectName: 'portrait'; x: 50; y: 30; width: 230; height: 300\n"
        "    characterId: 'c2' } }",
        {}, QSize(330, 400));
    ASSERT_TRUE(view->ok()) << view->errors().toStdString();
    ASSERT_TRUE(view->show());
    auto *portrait = view->find<QQuickItem>("portrait");
    ASSERT_TRUE(QTest::qWaitFor([&] { return portrait->property("pictured").toBool(); }));
    const QImage image = view->grab();
    const auto at = [&](int x, int y) { return image.pixelColor(50 + x, 30 + y); };

    for (const QPoint corner : {QPoint(6, 6), QPoint(223, 6)})
        EXPECT_TRUE(near(at(corner.x(), corner.y()), QColor(128, 128, 128), 8))
            << "corner " << corner.x() << " " << at(corner.x(), corner.y()).name().toStdString();

    const NaliaCharacter &leo = NaliaCharacter::byID("c2");
    const QColor dark = colorFromHex(leo.color1);
    const QColor bright = colorFromHex(leo.color2);
    for (const int x : {40, 115, 190}) {
        const QColor expected =
            gradientAt(QPointF(x, 296), QPointF(230, 0), QPointF(0, 300), bright, dark);
        EXPECT_TRUE(near(at(x, 296), expected, 12))
            << "foot at " << x << ": " << at(x, 296).name().toStdString() << " not "
            << expected.name().toStdString();
    }
}
