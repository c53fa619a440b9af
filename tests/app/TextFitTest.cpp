/*
 * Checks how TextFit::lines cuts a text to four lines at a fixed width, against exact strings
 * where the breaks are known and by laying the result out again where they depend on the font.
 */
#include "app/TextFit.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

namespace {

// The box is far taller than needed, so only the width limits the layout; rounding absorbs the
// fractions in the font metrics.
int linesTaken(const QString &text, const QFont &font, qreal width) {
    const QFontMetricsF metrics(font);
    const QRectF box = metrics.boundingRect(QRectF(0, 0, width, 1e6),
                                            Qt::TextWordWrap | Qt::TextWrapAnywhere, text);
    return qRound(box.height() / metrics.lineSpacing());
}

} // namespace

TEST(TextFit, CutsATextToItsLinesEndingInAnEllipsis) {
    QFont font;
    font.setPixelSize(17);
    const qreal width = 300;
    const struct {
        QString text;
        QString fitted; // empty: cut to a prefix of the text and "…"
    } cases[] = {
        {"A short reply", "A short reply"},
        {"", ""},
        {"one\ntwo\nthree\nfour", "one\ntwo\nthree\nfour"},
        {"one\ntwo\nthree\nfour\nfive", "one\ntwo\nthree\nfour…"},
        {QString("word ").repeated(400), {}},
        {QString(5000, 'x'), {}},
    };
    for (const auto &c : cases) {
        const QString fitted = TextFit::lines(c.text, font, width, 4);
        SCOPED_TRACE(c.text.left(20).toStdString());
        // A null string, not an empty one, selects the prefix check: the row for "" expects an
        // empty result and is compared exactly.
        if (!c.fitted.isNull()) {
            EXPECT_EQ(fitted, c.fitted);
            continue;
        }
        ASSERT_TRUE(fitted.endsWith(u'…'));
        EXPECT_TRUE(c.text.startsWith(fitted.chopped(1)));
        EXPECT_EQ(linesTaken(fitted, font, width), 4);
    }
    // Without room there is nothing to measure against: the text comes back whole.
    EXPECT_EQ(TextFit::lines("some text", font, 0, 4), "some text");
}
