/*
 * Loads small QML snippets through QmlFixture and checks what the Theme, the tool tip and the name
 * badge hand out. Spring settings are compared with the physics of a damped spring, and text
 * colours with a contrast ratio computed here from the colours alone. Theme.light is shared state
 * that decides which colours come back, so the contrast tests set the look first and read the
 * colours afterwards. Translucent colours are blended onto what lies below them before they are
 * measured.
 */
#include "core/NaliaEmotion.h"
#include "support/QmlFixture.h"

#include <QEasingCurve>
#include <QQuickItem>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Relative luminance as WCAG defines it: each sRGB channel is made linear before it is weighted,
// so black gives 0 and white 1. Alpha is ignored, so a translucent colour has to go through over()
// first.
double luminance(const QColor &c) {
    const auto linear = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

// The lighter colour goes on top of the fraction, so the order of the arguments does not matter.
// White on black gives 1.05 / 0.05 = 21, two equal colours give 1.
double contrast(const QColor &a, const QColor &b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A translucent colour laid over an opaque one, as the scene graph blends them.
QColor over(const QColor &top, const QColor &below) {
    // The lower colour's own alpha is ignored and the result is opaque, so layers have to be
    // blended from the bottom up. White at alpha 0.5 over black gives a grey of 0.5.
    const double a = top.alphaF();
    return QColor::fromRgbF(float(top.redF() * a + below.redF() * (1 - a)),
                            float(top.greenF() * a + below.greenF() * (1 - a)),
                            float(top.blueF() * a + below.blueF() * (1 - a)));
}

// The response is in seconds. Damping is relative to critical damping: below 1 the spring
// overshoots, from 1 on it does not.
struct SpringCase {
    double response;
    double damping;
};

} // namespace

// A spring of the design becomes an out-back curve that overshoots as far as the spring would,
// and lasts until the spring has settled, never less than its response.
TEST(Theme, SpringsBecomeCurvesThatOvershootAsFarAsTheSpring) {
    // The typed wrapper lets the test pass plain doubles and brings both results back in one list,
    // duration first.
    const auto view = QmlFixture::fromSource(
        "import QtQuick\nimport Nalia\nQtObject {\n"
        "  function spring(r: real, d: real): var {\n"
        "    return [Theme.springDuration(r, d), Theme.springOvershoot(d)] } }");
    ASSERT_TRUE(view->ok()) << view->errors().toStdString();

    for (const SpringCase spring :
         {SpringCase{0.26, 0.58}, {0.45, 0.7}, {0.35, 0.8}, {0.42, 0.86}, {0.5, 1.0}, {0.3, 1.4}}) {
        QVariant result;
        ASSERT_TRUE(QMetaObject::invokeMethod(
            view->root(), "spring", Q_RETURN_ARG(QVariant, result), Q_ARG(double, spring.response),
            Q_ARG(double, spring.damping)));
        const QVariantList values = result.toList();
        const int duration = values.at(0).toInt();
        const double overshoot = values.at(1).toDouble();

        // At a damping of 1 the root below would be zero, and above 1 it would be NaN. Held just
        // under 1, the formula gives a peak of practically 0, which is right for those springs.
        const double d = std::min(spring.damping, 0.999999);
        // The first peak of a damped spring's step response, as a fraction of the distance
        // travelled. A damping of 0.7 gives exp(-3.08), about 0.046, so the spring runs 4.6 % past
        // its target.
        const double springPeak = std::exp(-M_PI * d / std::sqrt(1 - d * d));
        double curvePeak = 0;
        if (overshoot > 0) {
            QEasingCurve curve(QEasingCurve::OutBack);
            curve.setOvershoot(overshoot);
            // The curve ends at 1, so whatever a sample has above 1 is overshoot.
            for (int i = 0; i <= 1000; ++i)
                curvePeak = std::max(curvePeak, curve.valueForProgress(i / 1000.0) - 1);
        }
        // An overshoot under half a percent is expected to be dropped altogether. A damping of
        // 0.86 gives about 0.00502, just above that limit, so its curve must still overshoot.
        EXPECT_NEAR(curvePeak, springPeak < 0.005 ? 0 : springPeak, 0.002) << spring.damping;
        // The duration is in milliseconds: a response of 0.26 allows 260 to 364.
        EXPECT_GE(duration, qRound(spring.response * 1000)) << spring.damping;
        EXPECT_LE(duration, qRound(spring.response * 1000 * 1.4)) << spring.damping;
    }
}

// A tip may carry a chat title or a track name: markup in it is shown, never read.
TEST(PlainToolTip, ShowsMarkupAsItStands) {
    const QString markup = "<b>bold</b> <img src=\"http://127.0.0.1:9/x.png\">";
    const auto view =
        QmlFixture::fromSource("import QtQuick\nimport Nalia\nItem {\n  property alias tip: tip\n"
                               "  PlainToolTip { id: tip; objectName: \"tip\" } }");
    ASSERT_TRUE(view->ok()) << view->errors().toStdString();
    QObject *tip = view->findObject("tip");
    tip->setProperty("text", markup);
    const auto *label = tip->property("contentItem").value<QQuickItem *>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->property("text").toString(), markup);
    // The text property returns its string unchanged under rich formats too, so only the format
    // shows that the markup is not interpreted.
    EXPECT_EQ(label->property("textFormat").toInt(), Qt::PlainText);
}

// Every text colour the Theme hands out reads at 4.5 : 1 or better on every surface texts are
// drawn on, in the light look and the dark; a colour made legible keeps its hue.
TEST(Theme, EveryTextColourReadsOnEverySurfaceInBothLooks) {
    // The wrappers take untyped arguments, which is why the calls below pass and receive QVariant.
    // Theme[name] looks a colour up by its property name.
    const auto view = QmlFixture::fromSource("import QtQuick\nimport Nalia\nQtObject {\n"
                                             "  function look(light) { Theme.light = light }\n"
                                             "  function colour(name) { return Theme[name] }\n"
                                             "  function legible(c) { return Theme.legible(c) } }");
    ASSERT_TRUE(view->ok()) << view->errors().toStdString();
    const auto call = [&view](const char *function, const QVariant &argument) {
        QVariant result;
        EXPECT_TRUE(QMetaObject::invokeMethod(
            view->root(), function, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, argument)));
        return result.value<QColor>();
    };
    const auto colour = [&call](const char *name) { return call("colour", QString(name)); };

    struct Text {
        const char *name;
        QStringList surfaces;
    };
    // Each name must also be a key of the opaque map below, since value() answers an unknown key
    // with an invalid colour and no complaint.
    const QStringList surfaces = {"window", "card", "glassShade", "controlFill"};
    const QList<Text> texts = {{"ink", surfaces},
                               {"inkSecondary", surfaces},
                               {"goldInk", surfaces},
                               {"inkOnGold", {"gold"}}};
    // The colours written in a hue of their own: the system colours and the moods' accents.
    QList<QColor> hues;
    // Read once before the loop switches the look, so both looks are tested with the same hues.
    for (const char *name : {"gold", "red", "orange", "yellow", "green", "mint", "teal", "cyan",
                             "blue", "indigo", "purple", "pink", "brown"})
        hues.append(colour(name));
    // Counts through the enum's values, which relies on the moods being numbered from 0 without
    // gaps and on excited being the last.
    for (int mood = 0; mood <= int(NaliaEmotion::excited); ++mood)
        hues.append(accentColor(NaliaEmotion(mood)));

    for (const bool light : {false, true}) {
        // Has to come before the colours are read, because colour() and legible() answer for the
        // look that is set at that moment.
        ASSERT_TRUE(QMetaObject::invokeMethod(view->root(), "look", Q_ARG(QVariant, light)));
        const QColor window = colour("window");
        // The card is blended onto the window first, because controlFill is in turn blended onto
        // the finished card.
        const QColor card = over(colour("card"), window);
        const QMap<QString, QColor> opaque = {{"window", window},
                                              {"card", card},
                                              {"glassShade", colour("glassShade")},
                                              {"controlFill", over(colour("controlFill"), card)},
                                              {"gold", colour("gold")}};
        for (const Text &text : texts) {
            for (const QString &surface : text.surfaces) {
                const QColor below = opaque.value(surface);
                // The text colour may be translucent as well, so what is measured is its blend
                // with the surface.
                EXPECT_GE(contrast(over(colour(text.name), below), below), 4.5)
                    << text.name << " on " << surface.toStdString() << (light ? " light" : " dark");
            }
        }
        for (const QColor &hue : hues) {
            const QColor written = call("legible", hue);
            for (const QString &surface : surfaces) {
                const QColor below = opaque.value(surface);
                EXPECT_GE(contrast(over(written, below), below), 4.5)
                    << hue.name().toStdString() << " on " << surface.toStdString()
                    << (light ? " light" : " dark");
            }
            // Hues run from 0 to 1, so the tolerance is 3.6 degrees; lightness and saturation are
            // free to change.
            EXPECT_NEAR(written.hslHueF(), hue.hslHueF(), 0.01) << hue.name().toStdString();
        }
    }
}

// The name badge's letters read at 4.5 : 1 on the glass in both looks, however far their glow
// has gone.
TEST(NameBadge, EveryLetterReadsInBothLooksThroughoutTheGlow) {
    // The Binding carries the root's light property into the Theme, and the alias exposes the
    // badge's pulse, so the test steers both from the root item.
    const auto view =
        QmlFixture::fromSource("import QtQuick\nimport Nalia\nItem { property bool light; property "
                               "alias pulse: badge.pulse\n"
                               "  readonly property color shade: Theme.glassShade\n"
                               "  Binding { target: Theme; property: 'light'; value: light }\n"
                               "  NameBadge { id: badge; objectName: 'badge' } }",
                               {}, QSize(80, 20));
    ASSERT_TRUE(view->ok()) << view->errors().toStdString();
    auto *badge = view->find<QQuickItem>("badge");
    ASSERT_NE(badge, nullptr);
    for (const bool light : {false, true}) {
        view->root()->setProperty("light", light);
        // Read again for each look, since the shade follows Theme.light.
        const QColor shade = view->root()->property("shade").value<QColor>();
        for (const double pulse : {0.0, 0.5, 1.0}) {
            view->root()->setProperty("pulse", pulse);
            int letters = 0;
            for (QQuickItem *letter : badge->childItems()) {
                // Only text items count as letters; other children of the badge are passed over.
                if (!letter->inherits("QQuickText"))
                    continue;
                ++letters;
                EXPECT_GE(contrast(letter->property("color").value<QColor>(), shade), 4.5)
                    << (light ? "light" : "dark") << " pulse " << pulse;
            }
            // Without this count the loop would pass with nothing checked if the letters were no
            // longer direct children of the badge.
            EXPECT_EQ(letters, 5);
        }
    }
}
