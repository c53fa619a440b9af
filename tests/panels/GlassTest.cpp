#include "support/QmlFixture.h"
#include "ui/GlassBackdrop.h"
#include "ui/GlassShadowRing.h"
#include "ui/GlassStyle.h"

#include <QPainter>
#include <QQuickItem>
#include <QTest>
#include <QtQml/qqml.h>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

double alphaAt(const QGradientStops &stops, int index) {
    return stops.at(index).second.alphaF();
}

struct BaseCase {
    bool light;
    double intensity;
    double start; // opacity of the backing colour at the top-leading corner
    double end;
};

} // namespace

// The backing is white in the light appearance and black in the dark one; the glass setting
// makes it denser. The sheens and the rim follow the appearance; the edge and the shadows
// do not.
TEST(GlassStyle, BaseFollowsTheGlassSettingAndSheensFollowTheAppearance) {
    for (const BaseCase c : {BaseCase{false, 0, 0.06, 0.16},
                             {false, 1, 0.30, 0.58},
                             {true, 0, 0.06, 0.16},
                             {true, 1, 0.30, 0.58}}) {
        SCOPED_TRACE(testing::Message() << (c.light ? "light" : "dark") << " " << c.intensity);
        const GlassStyle style = GlassStyle::make({.light = c.light, .intensity = c.intensity});
        const QColor backing = c.light ? Qt::white : Qt::black;
        for (int i : {0, 1}) {
            EXPECT_EQ(style.base.at(i).second.rgb(), backing.rgb());
            EXPECT_NEAR(alphaAt(style.base, i), i == 0 ? c.start : c.end, 0.002);
        }
    }

    const GlassStyle dark = GlassStyle::make({.light = false});
    const GlassStyle light = GlassStyle::make({.light = true});
    EXPECT_NEAR(alphaAt(light.topSheen, 0), 0.62, 0.002);
    EXPECT_NEAR(alphaAt(dark.topSheen, 0), 0.30, 0.002);
    EXPECT_NEAR(alphaAt(light.topSheen, 1), 0.18, 0.002);
    EXPECT_NEAR(alphaAt(dark.topSheen, 1), 0.08, 0.002);
    EXPECT_NEAR(alphaAt(light.cornerSheen, 2), 0.08, 0.002);
    EXPECT_NEAR(alphaAt(dark.cornerSheen, 2), 0.04, 0.002);
    EXPECT_NEAR(alphaAt(light.rim, 1), 0.80, 0.002);
    EXPECT_NEAR(alphaAt(dark.rim, 1), 0.42, 0.002);
    EXPECT_NEAR(alphaAt(light.rim, 0), 0.30, 0.002);
    EXPECT_NEAR(alphaAt(dark.rim, 4), 0.18, 0.002);
    EXPECT_EQ(light.edge, dark.edge);
    EXPECT_EQ(light.dropShadow.color, dark.dropShadow.color);
    EXPECT_EQ(light.glowShadow.radius, dark.glowShadow.radius);
}

TEST(GlassStyle, TintAndGlowScaleTheirOwnOpacity) {
    // No glow: the drop shadow alone, and the edge's third colour is transparent.
    const GlassStyle plain = GlassStyle::make({});
    EXPECT_EQ(plain.glowShadow.color.alpha(), 0);
    EXPECT_EQ(plain.edge.at(2).second.alpha(), 0);
    EXPECT_EQ(plain.tintWash.alpha(), 0);
    EXPECT_NEAR(plain.dropShadow.color.alphaF(), 0.28, 0.002);
    EXPECT_EQ(plain.dropShadow.radius, 16);
    EXPECT_EQ(plain.dropShadow.offset, QPointF(0, 10));
    EXPECT_EQ(plain.edge.at(1).second.rgb(), GlassStyle::naliaGold().rgb());

    QColor accent = QColor::fromRgbF(0.2f, 0.6f, 1.0f, 0.35f);
    const GlassStyle toast =
        GlassStyle::make({.tint = accent, .glow = QColor::fromRgbF(1, 0, 0), .glowAmount = 0.55});
    EXPECT_NEAR(toast.tintWash.alphaF(), 0.35 * 0.16, 0.002);
    EXPECT_EQ(toast.tintWash.rgb(), accent.rgb());
    EXPECT_NEAR(toast.glowShadow.color.alphaF(), 0.85 * 0.55, 0.002);
    EXPECT_DOUBLE_EQ(toast.glowShadow.radius, 12 + 18 * 0.55);
    EXPECT_EQ(toast.glowShadow.offset, QPointF(0, 4));
    EXPECT_NEAR(toast.edge.at(2).second.alphaF(), 0.42, 0.002);
    EXPECT_NEAR(toast.rim.at(3).second.alphaF(), 0.20, 0.002);
}

TEST(GlassStyle, TheThemeGoldIsTheGlassGold) {
    const auto view =
        QmlFixture::fromSource("import QtQuick\nimport Nalia\nQtObject { property color gold: "
                               "Theme.gold }");
    ASSERT_TRUE(view->ok()) << view->errors().toStdString();
    EXPECT_EQ(view->root()->property("gold").value<QColor>().rgba(),
              GlassStyle::naliaGold().rgba());
}

namespace {

struct RingCase {
    QSizeF card;
    double radius;
    double glowAmount;
    double dpr;
};

} // namespace

// The shadows are laid from a small picture as pieces around the card: they join without a
// seam (a gap or an overlap would jump in alpha between neighbouring pixels), fall below the
// card, and no piece reaches over the card's inside past its corners.
TEST(GlassShadowRing, LiesSeamlesslyAroundTheCardAndNotOverItsInside) {
    for (const RingCase c : {RingCase{{360, 670}, 20, 0, 1},
                             {{360, 670}, 20, 0, 2},
                             {{300, 44}, 22, 1, 1},
                             {{44, 44}, 22, 0.55, 1.5},
                             {{120, 30}, 6, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << c.card.width() << "x" << c.card.height() << " r "
                                        << c.radius << " glow " << c.glowAmount << " @" << c.dpr);
        const GlassStyle style = GlassStyle::make({.glow = Qt::red, .glowAmount = c.glowAmount});
        const GlassShadowRing ring(c.card, c.radius, style);
        const QMarginsF reach = ring.reach();
        const QImage picture = ring.paint(c.dpr);
        const QRectF card(QPointF(reach.left(), reach.top()), c.card);
        QImage laid(qCeil(card.marginsAdded(reach).width() * c.dpr),
                    qCeil(card.marginsAdded(reach).height() * c.dpr),
                    QImage::Format_ARGB32_Premultiplied);
        laid.fill(Qt::transparent);
        QPainter painter(&laid);
        painter.scale(c.dpr, c.dpr);
        const double inside = c.radius + 12; // the corners and the shadows' offsets
        for (const ImagePiece &piece : ring.pieces(c.dpr)) {
            const QRectF at = piece.rect.translated(card.topLeft());
            painter.drawImage(at, picture, piece.source);
            const QRectF deep = card.adjusted(inside, inside, -inside, -inside);
            EXPECT_FALSE(deep.isValid() && at.intersects(deep))
                << "a piece over the inside at " << at.x() << "," << at.y();
        }
        painter.end();

        const double margin = 2 / c.dpr;
        const QRectF edge = card.adjusted(-margin, -margin, margin, margin);
        int jump = 0;
        for (int y = 0; y + 1 < laid.height(); ++y) {
            for (int x = 0; x + 1 < laid.width(); ++x) {
                // The card's edge is a step; the shadows' joins are to be smooth.
                if (edge.contains(QPointF(x + 0.5, y + 0.5) / c.dpr))
                    continue;
                const int alpha = qAlpha(laid.pixel(x, y));
                jump = std::max({jump, std::abs(alpha - qAlpha(laid.pixel(x + 1, y))),
                                 std::abs(alpha - qAlpha(laid.pixel(x, y + 1)))});
            }
        }
        EXPECT_LE(jump, 10) << "a seam";
        const QPointF below(card.center().x(), card.bottom() + 6);
        EXPECT_GT(qAlpha(laid.pixel((below * c.dpr).toPoint())), 40) << "the shadow below";
        EXPECT_EQ(qAlpha(laid.pixel((card.center() * c.dpr).toPoint())), 0) << "the inside";
    }
}

namespace {

struct CardCase {
    bool light;
    double intensity;
    bool glowing;
};

} // namespace

// A card over a grey backdrop: a shadow falls below it and fades out, a red glow reddens its
// surroundings only when it has an amount, and the light appearance and the glass setting
// change what shows through the card.
TEST(GlassBackground, DrawsItsCardShadowAndGlowAroundTheView) {
    const QByteArray qml = "import QtQuick\nimport Nalia\n"
                           "Rectangle { color: '#808080'; property bool light; property real "
                           "intensity; property bool glowing\n"
                           "  Binding { target: Theme; property: 'light'; value: light }\n"
                           "  Binding { target: Theme; property: 'glass'; value: intensity }\n"
                           "  GlassBackground { x: 80; y: 60; width: 160; height: 100; radius: 22\n"
                           "    glow: 'red'; glowAmount: glowing ? 1 : 0 } }";
    QMap<QString, int> interior;
    for (const CardCase c :
         {CardCase{false, 0, false}, {false, 1, false}, {true, 0.55, false}, {false, 0.55, true}}) {
        SCOPED_TRACE(testing::Message() << c.light << " " << c.intensity << " " << c.glowing);
        const auto view = QmlFixture::fromSource(
            qml, {{"light", c.light}, {"intensity", c.intensity}, {"glowing", c.glowing}},
            QSize(320, 260));
        ASSERT_TRUE(view->ok()) << view->errors().toStdString();
        ASSERT_TRUE(view->show());
        const QImage image = view->grab();
        const QRgb below = image.pixel(160, 168);
        const QRgb aside = image.pixel(72, 110);
        EXPECT_LT(qGray(below), 128 - 12) << "a shadow below the card";
        EXPECT_EQ(image.pixel(160, 250), qRgb(128, 128, 128)) << "the shadow fades out";
        if (c.glowing) {
            EXPECT_GT(qRed(aside), qGreen(aside) + 30) << "the glow reddens the sides";
        } else {
            EXPECT_LE(qRed(aside), qGreen(aside) + 1);
        }
        interior[QString("%1 %2").arg(c.light).arg(c.intensity)] = qGray(image.pixel(160, 130));
    }
    EXPECT_GT(interior["1 0.55"], interior["0 0.55"] + 40) << "light glass is brighter";
    EXPECT_LT(interior["0 1"], interior["0 0"] - 20) << "denser dark glass is darker";
}

namespace {

// The largest step in grey between neighbouring pixels of a row, across `area`.
int sharpestStep(const QImage &image, const QRect &area) {
    int sharpest = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x < area.right(); ++x)
            sharpest = std::max(sharpest,
                                std::abs(qGray(image.pixel(x + 1, y)) - qGray(image.pixel(x, y))));
    return sharpest;
}

} // namespace

// A card over fine black and white stripes blurs them into an even grey, in both appearances,
// where an ancestor names what the card floats over; named nothing, the card shows them.
TEST(GlassBackground, FrostsWhatLiesBehindIt) {
    const QByteArray qml = "import QtQuick\nimport Nalia\n"
                           "Item { property bool light; property bool named\n"
                           "  GlassBackdrop.source: named ? behind : null\n"
                           "  Binding { target: Theme; property: 'light'; value: light }\n"
                           "  Item { id: behind; anchors.fill: parent\n"
                           "    Rectangle { anchors.fill: parent; color: 'white' }\n"
                           "    Repeater { model: 80\n"
                           "      Rectangle { required property int index; x: index * 4; width: 2\n"
                           "        height: parent.height; color: 'black' } } }\n"
                           "  GlassBackground { x: 80; y: 60; width: 160; height: 120; radius: 22 }"
                           " }";
    const QRect inside(100, 90, 120, 60);
    const QRect outside(10, 200, 300, 20);
    for (const bool light : {false, true}) {
        for (const bool named : {true, false}) {
            SCOPED_TRACE(testing::Message() << (light ? "light" : "dark") << " named " << named);
            const auto view =
                QmlFixture::fromSource(qml, {{"light", light}, {"named", named}}, QSize(320, 240));
            ASSERT_TRUE(view->ok()) << view->errors().toStdString();
            ASSERT_TRUE(view->show());
            auto *frost = view->find<QQuickItem>("glassFrost");
            ASSERT_NE(frost, nullptr);
            if (named)
                EXPECT_TRUE(QTest::qWaitFor([&] { return frost->property("frosting").toBool(); }));
            const QImage image = view->grab();
            EXPECT_GT(sharpestStep(image, outside), 150) << "the stripes beside the card";
            EXPECT_GT(qGray(image.pixel(82, 62)), 200) << "a white stripe past the round corner";
            if (named)
                EXPECT_LT(sharpestStep(image, inside), 12) << "frosted";
            else
                EXPECT_GT(sharpestStep(image, inside), 40) << "seen through";
        }
    }
}

// What lies behind changes and the card is frosted again: the new frost shows in the card's
// place, the card's shadows around it, and the stripes beside it stay sharp.
TEST(GlassBackground, AFrostMadeAgainStaysInTheCardsPlace) {
    const auto view = QmlFixture::fromSource(
        "import QtQuick\nimport Nalia\n"
        "Item { id: root; property color tone: 'black'\n"
        "  GlassBackdrop.source: behind\n"
        "  Item { id: behind; anchors.fill: parent\n"
        "    Rectangle { anchors.fill: parent; color: 'white' }\n"
        "    Repeater { model: 80\n"
        "      Rectangle { required property int index; x: index * 4; width: 2\n"
        "        height: parent.height; color: root.tone } } }\n"
        "  GlassBackground { x: 80; y: 60; width: 160; height: 120; radius: 22 } }",
        {}, QSize(320, 240));
    ASSERT_TRUE(view->ok()) << view->errors().toStdString();
    ASSERT_TRUE(view->show());
    auto *frost = view->find<QQuickItem>("glassFrost");
    ASSERT_TRUE(QTest::qWaitFor([&] { return frost->property("frosting").toBool(); }));
    QObject *root = view->root();
    root->setProperty("tone", QColor(Qt::red));
    auto *backdrop =
        qobject_cast<GlassBackdrop *>(qmlAttachedPropertiesObject<GlassBackdrop>(root, false));
    backdrop->refresh();
    // The glass is dark, so a red frost under it shows as more red than green or blue.
    const auto reddened = [](QRgb pixel) { return qRed(pixel) > qGreen(pixel) + 20; };
    QImage image;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        image = view->grab();
        return reddened(image.pixel(160, 120));
    })) << "the new frost in the card";
    EXPECT_LT(sharpestStep(image, QRect(100, 90, 120, 60)), 12) << "frosted";
    EXPECT_GT(sharpestStep(image, QRect(4, 4, 60, 40)), 150) << "the stripes above and aside";
    EXPECT_LT(qRed(image.pixel(160, 190)), qRed(image.pixel(160, 236)) - 8)
        << "the shadow below the card";
}

// A card over a stage frosts the stage's own pictures, painted again when they change rather
// than grabbed from the scene graph, with the layers the card floats over laid on top.
TEST(GlassBackground, FrostsAStageFromItsOwnPicturesUnderTheLayersAbove) {
    const auto view = QmlFixture::fromSource(
        "import QtQuick\nimport Nalia\n"
        "Item { id: root\n"
        "  GlassBackdrop.source: above\n"
        "  GlassBackdrop.painted: stage\n"
        "  NaliaCharacterStageView { id: stage; anchors.fill: parent; animate: false\n"
        "    onPicturesChanged: root.GlassBackdrop.repaint() }\n"
        "  Item { id: above; anchors.fill: parent\n"
        "    Rectangle { width: 60; height: 60; color: '#00FF00' } }\n"
        "  GlassBackground { x: 80; y: 60; width: 160; height: 120; radius: 22 } }",
        {}, QSize(320, 240));
    ASSERT_TRUE(view->ok()) << view->errors().toStdString();
    ASSERT_TRUE(view->show());
    auto *root = qobject_cast<QQuickItem *>(view->root());
    auto *backdrop =
        qobject_cast<GlassBackdrop *>(qmlAttachedPropertiesObject<GlassBackdrop>(root, false));
    ASSERT_NE(backdrop, nullptr);
    const auto at = [backdrop](QPointF point) {
        return backdrop->image().pixelColor((point * backdrop->pixelsPerPoint()).toPoint());
    };
    // The stage stands everywhere under the layers, which are transparent but for one square.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return !backdrop->image().isNull() && at({300, 220}).alpha() == 255;
    })) << "the stage's corner";
    EXPECT_EQ(at({20, 20}), QColor(0, 255, 0)) << "the square over the stage";
    EXPECT_NE(at({160, 120}), QColor(0, 255, 0));
    auto *frost = view->find<QQuickItem>("glassFrost");
    EXPECT_TRUE(QTest::qWaitFor([&] { return frost->property("frosting").toBool(); }));
}
