/*
 * Checks two small parts of the layout without a controller: trimming a long reply down to its end
 * behind a leading ellipsis, and a set of seven bars whose heights scale with a level. The
 * trimming tests measure the result with the same font and width they passed in and compare the
 * kept tail with the source text, so no exact glyph width is assumed. The bar test drives one
 * object through successive levels, so its steps depend on their order.
 */
#include "fulllayout/HeadFit.h"
#include "fulllayout/VoiceBarsShape.h"
#include "support/QtPrinters.h"

#include <QFont>
#include <QFontMetricsF>
#include <gtest/gtest.h>

TEST(HeadFit, ALongReplyKeepsItsNewestWordsWithinTheLineLimit) {
    const QFont font(QStringLiteral("DejaVu Sans"), 12);
    const double width = 200;
    QString reply;
    // Ten numbered lines and a closing one make eleven, so both limits below force a cut.
    for (int line = 1; line <= 10; ++line)
        reply += QStringLiteral("Line number %1 of the reply\n").arg(line);
    reply += QStringLiteral("The newest words");

    for (const int limit : {3, 5}) {
        const QString shown = HeadFit::fit(reply, font, width, limit);
        EXPECT_TRUE(shown.startsWith("…")) << limit;
        EXPECT_TRUE(shown.endsWith("The newest words")) << limit;
        // The result is the ellipsis plus size - 1 characters of the reply, so right(shown.size())
        // below takes exactly one character more than was kept.
        EXPECT_LE(HeadFit::lineCount(shown, font, width), limit);
        // As much as fits is kept: one more character would take another line.
        EXPECT_GT(HeadFit::lineCount("…" + reply.right(shown.size()), font, width), limit);
    }
    EXPECT_EQ(HeadFit::fit("Short", font, width, 3), "Short");
}

TEST(HeadFit, ACutNeverSplitsACharacter) {
    const QFont font(QStringLiteral("DejaVu Sans"), 12);
    // Emoji outside the basic plane (two UTF-16 units each) and a family joined by zero-width
    // joiners; every possible cut must leave whole characters.
    const QString family = QStringLiteral("👩‍👩‍👧");
    QString text;
    for (int i = 0; i < 40; ++i)
        text += (i % 3 == 0 ? family : QStringLiteral("😀")) + QStringLiteral("e\u0301");
    for (const double width : {40.0, 55.0, 70.0, 90.0}) {
        const QString shown = HeadFit::fit(text, font, width, 2);
        ASSERT_TRUE(shown.startsWith("…"));
        const QString rest = shown.mid(1);
        EXPECT_FALSE(rest.front().isLowSurrogate()) << width;
        EXPECT_NE(rest.front(), QChar(0x200D)) << width;
        EXPECT_NE(rest.front(), QChar(0x0301)) << width;
        EXPECT_TRUE(text.endsWith(rest));
        // This looks at the last character dropped: a joiner there would mean the cut fell inside
        // a family emoji.
        EXPECT_NE(text.at(text.size() - rest.size() - 1), QChar(0x200D)) << width;
    }
}

TEST(VoiceBars, BarsFollowTheLevelAndNeverDropBelowThreePoints) {
    VoiceBarsShape bars;
    EXPECT_EQ(bars.barWidths(), QList<double>({1.4, 2.0, 2.6, 1.8, 2.4, 1.6, 1.2}));
    EXPECT_EQ(bars.barHeights(), QList<double>(7, 3.0));
    bars.setLevel(1);
    const QList<double> full = bars.barHeights();
    const QList<double> expected{8, 12.8, 16, 11.2, 14.4, 9.6, 6.4};
    for (int i = 0; i < 7; ++i)
        EXPECT_NEAR(full.at(i), expected.at(i), 1e-9) << i;
    bars.setLevel(0.5);
    EXPECT_NEAR(bars.barHeights().at(2), 8, 1e-9);
    // The smallest bar at half level is 6.4 * 0.5 = 3.2, just above the floor of 3, so the floor
    // does not hide the scaling.
    EXPECT_NEAR(bars.barHeights().at(6), 3.2, 1e-9);
    bars.setWidths({1, 2}); // not seven bars: ignored
    EXPECT_EQ(bars.barWidths().size(), 7);
}
