/*
 * Checks what a press of Space or Escape leads to, first as a table of states, then with real key
 * events sent to a window. The table test calls the static KeyFilter::action, so it needs no
 * window and no installed filter. The window test installs a filter whose callbacks read and
 * change local variables. Each press there alters the state that the next one is judged by, so its
 * steps must stay in order.
 */
#include "app/KeyFilter.h"
#include "support/QmlFixture.h"

#include <QTest>
#include <gtest/gtest.h>
#include <utility>

namespace {

using Action = KeyFilter::Action;

// One combination of the three flags with the four actions expected for it. Rows are filled by
// position, so swapping two fields of the same type would still compile and quietly change what is
// tested.
struct KeyRow {
    bool speaking, panelOpen, textFocused;
    Action space, spaceRepeat, escape, escapeRepeat;
};

// Words for SCOPED_TRACE, so that a failed expectation names its row: {true, false, true} reads
// "speaking, no panel, typing".
std::string describe(const KeyRow &row) {
    return std::string(row.speaking ? "speaking" : "quiet") +
           (row.panelOpen ? ", panel open" : ", no panel") +
           (row.textFocused ? ", typing" : ", not typing");
}

} // namespace

TEST(KeyFilter, SpaceAndEscapeActByWhatIsGoingOn) {
    // The eight rows are all the combinations of three flags. Space depends on typing alone.
    // Escape takes speech first, then the panel, then the focus, so with all three set it gives
    // stopSpeaking. A repeated Escape is swallowed in each row, so holding the key down cannot run
    // through several steps.
    const KeyRow rows[] = {
        // speaking panel  typing   Space               repeat          Escape
        {false, false, false, Action::pushToTalk, Action::swallow, Action::pass, Action::swallow},
        {false, false, true, Action::pass, Action::pass, Action::clearFocus, Action::swallow},
        {false, true, false, Action::pushToTalk, Action::swallow, Action::closePanel,
         Action::swallow},
        {false, true, true, Action::pass, Action::pass, Action::closePanel, Action::swallow},
        {true, false, false, Action::pushToTalk, Action::swallow, Action::stopSpeaking,
         Action::swallow},
        {true, false, true, Action::pass, Action::pass, Action::stopSpeaking, Action::swallow},
        {true, true, false, Action::pushToTalk, Action::swallow, Action::stopSpeaking,
         Action::swallow},
        {true, true, true, Action::pass, Action::pass, Action::stopSpeaking, Action::swallow},
    };
    for (const KeyRow &row : rows) {
        SCOPED_TRACE(describe(row));
        const KeyFilter::State state{row.speaking, row.panelOpen, row.textFocused};
        // The third argument tells a first press from the repeats of a held key.
        EXPECT_EQ(KeyFilter::action(Qt::Key_Space, {}, false, state), row.space);
        EXPECT_EQ(KeyFilter::action(Qt::Key_Space, {}, true, state), row.spaceRepeat);
        EXPECT_EQ(KeyFilter::action(Qt::Key_Escape, {}, false, state), row.escape);
        EXPECT_EQ(KeyFilter::action(Qt::Key_Escape, {}, true, state), row.escapeRepeat);
        // With a modifier held Space is the window's; Escape ignores modifiers.
        for (const Qt::KeyboardModifier held :
             {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier, Qt::MetaModifier}) {
            EXPECT_EQ(KeyFilter::action(Qt::Key_Space, held, false, state), Action::pass);
            EXPECT_EQ(KeyFilter::action(Qt::Key_Escape, held, false, state), row.escape);
        }
        // A key the filter has no rule for passes in each of the eight states.
        EXPECT_EQ(KeyFilter::action(Qt::Key_Return, {}, false, state), Action::pass);
    }
}

// The filter on a real window: Space types into a focused text field and talks elsewhere;
// Escape runs down speech, panel, focus and an overlay, one press each, and then passes on.
TEST(KeyFilter, WorksOnTheKeysAWindowReceives) {
    bool speaking = true;
    bool panelOpen = true;
    bool overlay = true;
    int pushes = 0;
    // The callbacks go in by position: two questions, then talk, stop speech, close panel and
    // dismiss overlay. The last also reports whether there was an overlay: std::exchange returns
    // true once and false from then on, which lets a later Escape through.
    KeyFilter filter({[&] { return speaking; }, [&] { return panelOpen; }, [&] { ++pushes; },
                      [&] { speaking = false; }, [&] { panelOpen = false; },
                      [&] { return std::exchange(overlay, false); }});
    qApp->installEventFilter(&filter);

    // The root's two counters show which keys got past the filter, since its Keys handlers run
    // just for events that are delivered.
    const auto view =
        QmlFixture::fromSource("import QtQuick\nimport QtQuick.Controls\n"
                               "Rectangle { property int escapes: 0; property int spaces: 0\n"
                               "  focus: true\n"
                               "  Keys.onEscapePressed: escapes++\n"
                               "  Keys.onSpacePressed: spaces++\n"
                               "  TextField { objectName: 'field'; width: 200 }\n"
                               "  TextEdit { objectName: 'reading'; y: 40; readOnly: true\n"
                               "    text: 'a reply to select' } }",
                               {}, QSize(240, 80));
    ASSERT_TRUE(view->ok()) << view->errors().toStdString();
    ASSERT_TRUE(view->show());
    QQuickWindow *window = view->window();
    auto *field = view->find<QQuickItem>("field");

    // Speech is still on here, yet the focused field gets its space and no talk starts.
    field->forceActiveFocus();
    QTest::keyClick(window, Qt::Key_Space);
    EXPECT_EQ(field->property("text").toString(), QString(" "));
    EXPECT_EQ(pushes, 0);

    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(speaking);
    EXPECT_TRUE(panelOpen);
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(panelOpen);
    EXPECT_TRUE(field->hasActiveFocus());
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(field->hasActiveFocus());
    // None of the three presses above reached the root; each was used up by the step it performed.
    EXPECT_EQ(view->root()->property("escapes").toInt(), 0);

    // With the field's focus gone, the root takes it so that its handlers can count what the
    // filter lets pass.
    qobject_cast<QQuickItem *>(view->root())->forceActiveFocus();
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(overlay);
    EXPECT_EQ(view->root()->property("escapes").toInt(), 0);
    // Nothing is left to dismiss, so this press is the first to arrive: escapes goes from 0 to 1.
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_EQ(view->root()->property("escapes").toInt(), 1);
    QTest::keyClick(window, Qt::Key_Space);
    EXPECT_EQ(pushes, 1);
    EXPECT_EQ(view->root()->property("spaces").toInt(), 0);
    // With Control held the press is no longer for talking: pushes stays at 1 and the root counts
    // its first space.
    QTest::keyClick(window, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(pushes, 1);
    EXPECT_EQ(view->root()->property("spaces").toInt(), 1);

    // Text to select and copy, not to type into, leaves Space to talk.
    view->find<QQuickItem>("reading")->forceActiveFocus();
    QTest::keyClick(window, Qt::Key_Space);
    EXPECT_EQ(pushes, 2);
    qApp->removeEventFilter(&filter);
}
