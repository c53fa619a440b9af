/*
 * Checks how a panel slot creates, shows and discards its panel, using a small QML host whose
 * "shown" property drives it and whose close button clears that property. The first test runs the
 * whole cycle with full and with reduced motion, reading the slot's current item at each step; the
 * second looks for the close button's tip.
 */
#include "support/QmlFixture.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// "reduced" is passed in from the test and bound to the theme. "query" stands for a panel's own
// field: text put there must be gone when the panel is next made.
const QByteArray host =
    "import QtQuick\nimport QtQuick.Controls\nimport Nalia\n"
    "Item { id: host; width: 400; height: 300; property bool shown: false\n"
    "  property bool reduced: false\n"
    "  Binding { target: Theme; property: 'reduceMotion'; value: reduced }\n"
    "  PanelTransition { objectName: 'slot'; anchors.fill: parent; shown: host.shown\n"
    "    panel: Component { Rectangle { property string query: ''\n"
    "      CloseButton { objectName: 'close'; onClicked: host.shown = false } } } } }";

} // namespace

// A panel is made each time it is shown (its own fields start empty), slides away when hidden
// and is gone once it has; with reduced motion it goes at once. Its close button closes it.
TEST(PanelTransition, MakesThePanelAfreshEachTimeItShows) {
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        const auto view = QmlFixture::fromSource(host, {{"reduced", reduced}}, QSize(400, 300));
        ASSERT_TRUE(view->ok()) << view->errors().toStdString();
        ASSERT_TRUE(view->show());
        auto *slot = view->find<QQuickItem>("slot");
        // Asks the slot anew at each call, since the item changes during the cycle and is null
        // while no panel exists.
        const auto panel = [&] { return slot->property("item").value<QQuickItem *>(); };
        EXPECT_EQ(panel(), nullptr);

        // The fade is applied to the item's parent, not to the panel itself. A panel must exist
        // when this is called.
        const auto settled = [&] {
            return QTest::qWaitFor(
                [&] { return qFuzzyCompare(panel()->parentItem()->opacity(), 1.0); }, 2000);
        };
        view->root()->setProperty("shown", true);
        ASSERT_NE(panel(), nullptr);
        // Waits for the panel to be fully in, so the close that follows starts from a finished
        // transition, unlike the hide at the end of the loop.
        ASSERT_TRUE(settled());
        panel()->setProperty("query", "abc");
        auto *close = view->find<QQuickItem>("close");
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->width(), 22);
        view->click(close);
        EXPECT_FALSE(view->root()->property("shown").toBool());
        // Checked straight after the click, with no wait between, while the closing transition
        // still holds the panel.
        if (!reduced) {
            EXPECT_NE(panel(), nullptr) << "still on its way out";
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return panel() == nullptr; }, 2000));

        view->root()->setProperty("shown", true);
        ASSERT_NE(panel(), nullptr);
        EXPECT_EQ(panel()->property("query").toString(), QString());
        // Hidden again before it has moved, it goes at once.
        view->root()->setProperty("shown", false);
        EXPECT_EQ(panel(), nullptr);
    }
}

TEST(CloseButton, TellsItsKeyInItsTip) {
    const auto view = QmlFixture::fromSource("import QtQuick\nimport Nalia\nCloseButton { }");
    ASSERT_TRUE(view->ok()) << view->errors().toStdString();
    const auto tips = view->root()->findChildren<QObject *>();
    bool found = false;
    // The tip is found by its text at any depth below the button; an object without a text
    // property gives an empty string and does not match.
    for (QObject *child : tips)
        found = found || child->property("text").toString() == QString("Close (Esc)");
    EXPECT_TRUE(found);
}
