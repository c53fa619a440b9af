/*
 * Runs ContentView.qml in its mini form over a real controller, with key presses sent to its
 * window and results read from the controller, the view model and the QML items. Each test picks
 * its reply source first, then show() starts the controller, turns mini mode on and loads the
 * view. The controller outlives a single view, so a test can open a second one over the same chat.
 */
#include "core/ControllerFixture.h"
#include "panels/ContentViewModel.h"
#include "support/QmlFixture.h"

#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The window's content in its mini form over a real controller.
class MiniContent : public ControllerFixture {
protected:
    void show() {
        start();
        controller->setMiniMode(true);
        open(true);
    }
    // Staged, the view does not say the last reply again when it appears.
    void open(bool staged) {
        // The new view is built before the assignment destroys the one held until then.
        view = std::make_unique<QmlFixture>(
            QUrl("qrc:/Nalia/ContentView.qml"),
            QVariantMap{{"controller", QVariant::fromValue(controller.get())}, {"staged", staged}},
            QSize(360, 520));
        ASSERT_TRUE(view->ok()) << view->errors().toStdString();
        ASSERT_TRUE(view->show());
    }

    QString replyText() const {
        return view->find<QQuickItem>("replyText")->property("text").toString();
    }
    qsizetype userLines() const {
        return std::count_if(controller->messages().cbegin(), controller->messages().cend(),
                             [](const ChatMessage &line) { return line.isUser; });
    }
    void typeAndReturn(const QString &text) {
        auto *field = view->find<QQuickItem>("miniField");
        field->forceActiveFocus();
        // Characters outside Latin-1 become 0 here, so the text must stay within Latin-1.
        for (const QChar c : text)
            QTest::keyClick(view->window(), c.toLatin1());
        QTest::keyClick(view->window(), Qt::Key_Return);
    }

    // Declared in the derived class, so it goes before the base fixture's members.
    std::unique_ptr<QmlFixture> view;
};

TEST_F(MiniContent, TheFieldSendsItsTextOnceAndNothingWhenBlank) {
    useOffline();
    show();
    EXPECT_EQ(view->window()->minimumSize(), QSize(320, 460));
    typeAndReturn("   ");
    EXPECT_EQ(userLines(), 0);
    EXPECT_EQ(view->root()->property("inputText").toString(), "");

    typeAndReturn("  hello there ");
    waitForReplies();
    EXPECT_EQ(userLines(), 1);
    // Index 0 holds the greeting, so the sent line is at 1, without its outer spaces.
    EXPECT_EQ(controller->messages().at(1).text, "hello there");
    EXPECT_EQ(view->root()->property("inputText").toString(), "");
    EXPECT_EQ(replyText(), controller->lastNaliaText());
}

TEST_F(MiniContent, TheReplyCardShowsAnEllipsisUntilTheFirstWords) {
    useGemini();
    show();
    EXPECT_EQ(replyText(), controller->lastNaliaText()) << "the greeting";
    QStringList shown;
    auto *content = view->root()->property("content").value<ContentViewModel *>();
    // Each change is recorded as it happens, since the ellipsis is gone once the reply is
    // complete.
    QObject::connect(content, &ContentViewModel::replyTextChanged,
                     [&] { shown.append(content->replyText()); });
    streamReply({"[Happy] Hi", " there"}, 5ms);
    send("tell me about the stars");
    // value() gives an empty string when fewer than two changes came, so the check fails without
    // an out-of-range access.
    EXPECT_EQ(shown.value(1), "…") << "after the user's line";
    EXPECT_TRUE(shown.contains("Hi")) << shown.join(" | ").toStdString();
    EXPECT_EQ(replyText(), "Hi there");
}

TEST_F(MiniContent, AppearingTakesTheFocusAndSaysTheLastReplyAgainUnlessStaged) {
    useOffline();
    show();
    // Waits 300 ms beyond the repeat delay, so silence means no repeat was due.
    QTest::qWait(int(ContentViewModel::repeatDelay.count()) + 300);
    EXPECT_EQ(speech->lastSpokenText(), "");
    EXPECT_FALSE(view->find<QQuickItem>("miniField")->hasActiveFocus());

    open(false);
    EXPECT_TRUE(view->find<QQuickItem>("miniField")->hasActiveFocus());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return speech->lastSpokenText() == controller->lastNaliaText(); }, 3000));
}

} // namespace
