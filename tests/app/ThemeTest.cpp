#include "support/QmlFixture.h"

#include <QEasingCurve>
#include <QQuickItem>
#include <cmath>
#include <gtest/gtest.h>

namespace {

struct SpringCase {
    double response;
    double damping;
};

} // namespace

// A spring of the design becomes an out-back curve that overshoots as far as the spring would,
// and lasts until the spring has settled, never less than its response.
TEST(Theme, SpringsBecomeCurvesThatOvershootAsFarAsTheSpring) {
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

        const double d = std::min(spring.damping, 0.999999);
        const double springPeak = std::exp(-M_PI * d / std::sqrt(1 - d * d));
        double curvePeak = 0;
        if (overshoot > 0) {
            QEasingCurve curve(QEasingCurve::OutBack);
            curve.setOvershoot(overshoot);
            for (int i = 0; i <= 1000; ++i)
                curvePeak = std::max(curvePeak, curve.valueForProgress(i / 1000.0) - 1);
        }
        EXPECT_NEAR(curvePeak, springPeak < 0.005 ? 0 : springPeak, 0.002) << spring.damping;
        EXPECT_GE(duration, qRound(spring.response * 1000)) << spring.damping;
        EXPECT_LE(duration, qRound(spring.response * 1000 * 1.4)) << spring.damping;
    }
}

// A tip may carry a chat title or a track name: markup in it is shown, never read.
TEST(PlainToolTip, ShowsMarkupAsItStands) {
    const QString markup = "<b>bold</b> <img src=\"http://127.0.0.1:9/x.png\">";
    const auto view = QmlFixture::fromSource(
        "import QtQuick\nimport Nalia\nItem {\n  property alias tip: tip\n"
        "  PlainToolTip { id: tip; objectName: \"tip\" } }");
    ASSERT_TRUE(view->ok()) << view->errors().toStdString();
    QObject *tip = view->findObject("tip");
    tip->setProperty("text", markup);
    const auto *label = tip->property("contentItem").value<QQuickItem *>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->property("text").toString(), markup);
    EXPECT_EQ(label->property("textFormat").toInt(), Qt::PlainText);
}
