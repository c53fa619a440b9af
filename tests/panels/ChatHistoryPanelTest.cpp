#include "automation/MacTaskCenter.h"
#include "automation/NotesCenter.h"
#include "core/ControllerFixture.h"
#include "core/NaliaStore.h"
#include "panels/ChatHistoryModel.h"
#include "panels/ChatSearchModel.h"
#include "platform/NotesFolder.h"
#include "support/QmlFixture.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The first item of that name in the item's visual tree.
QQuickItem *findIn(QQuickItem *item, const QString &name) {
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = findIn(child, name))
            return found;
    return nullptr;
}

ChatMessage line(bool isUser, const QString &text, const QDateTime &at) {
    return {QUuid::createUuid(), isUser, text, NaliaEmotion::happy, at};
}

// The history panel over a real controller whose saved chats are the fixture's.
class HistoryPanel : public ControllerFixture {
protected:
    void SetUp() override { useOffline(); }

    // Three saved chats as the controller orders them: the pinned one first, then the latest.
    void saveFixtureChats() {
        const QDateTime day(QDate(2026, 3, 1), QTime(9, 0));
        chats = {
            {QUuid::createUuid(),
             day,
             day.addSecs(60),
             {line(true, "pinned pizza plans", day)},
             true,
             {}},
            {QUuid::createUuid(),
             day,
             day.addSecs(300),
             {line(true, "<b>x</b>", day), line(false, "Pizza <i>tonight</i>?", day)},
             false,
             {}},
            {QUuid::createUuid(),
             day,
             day.addSecs(120),
             {line(true, "deadline moved", day)},
             false,
             {}},
        };
        ASSERT_TRUE(NaliaStore::saveConversations(chats));
    }

    void show() {
        start();
        open();
    }
    void open() {
        view = std::make_unique<QmlFixture>(
            QUrl("qrc:/Nalia/ChatHistoryPanel.qml"),
            QVariantMap{{"controller", QVariant::fromValue(controller.get())}});
        ASSERT_TRUE(view->ok()) << view->errors().toStdString();
        ASSERT_TRUE(view->show());
        history = view->root()->property("history").value<ChatHistoryModel *>();
        ASSERT_NE(history, nullptr);
    }

    // The list the panel shows now (a list it showed before may still wait to be deleted).
    QQuickItem *shownList() const {
        return view->find<QQuickItem>("list")->property("item").value<QQuickItem *>();
    }
    QString text(const QString &objectName) const {
        auto *item = view->find<QQuickItem>(objectName);
        return item ? item->property("text").toString() : QString("<none>");
    }
    QStringList savedTitles() const {
        QStringList titles;
        for (const Conversation &chat : savedChats())
            titles.append(chat.title());
        return titles;
    }

    QList<Conversation> chats;
    std::unique_ptr<QmlFixture> view;
    ChatHistoryModel *history = nullptr;
};

} // namespace

TEST_F(HistoryPanel, TabsCountTheOpenChatAndTheSavedChatsNeverBelowOne) {
    ASSERT_NO_FATAL_FAILURE(show());
    EXPECT_EQ(history->thisChatLabel(), "This Chat (1)") << "the greeting";
    EXPECT_EQ(history->savedChatsLabel(), "Saved Chats (1)");
    history->setTab(1);
    EXPECT_TRUE(view->find<QQuickItem>("noSavedChats")->isVisible());
    EXPECT_EQ(shownList()->objectName(), "noSavedChats");
}

// Opening a saved chat shows it under This Chat with its row gold and marked ACTIVE; pinning
// moves a row up; deleting takes the chat out of conversations.json.
TEST_F(HistoryPanel, SavedChatsOpenPinAndDelete) {
    saveFixtureChats();
    ASSERT_NO_FATAL_FAILURE(show());
    EXPECT_EQ(history->savedChatsLabel(), "Saved Chats (3)");
    history->setTab(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->find<QQuickItem>("savedChatsList"); }));
    EXPECT_EQ(view->find<QQuickItem>("activeBadge")->isVisible(), false);

    history->openSaved(chats[1].id.toString(QUuid::WithoutBraces));
    EXPECT_EQ(history->tab(), 0);
    EXPECT_EQ(history->thisChatLabel(), "This Chat (2)");
    EXPECT_EQ(controller->currentConversationID(), chats[1].id);
    history->setTab(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->find<QQuickItem>("savedChatsList"); }));
    auto *list = shownList();
    const auto badges = [&] {
        QList<bool> shown;
        for (QQuickItem *row : list->property("contentItem").value<QQuickItem *>()->childItems())
            if (auto *badge = findIn(row, "activeBadge"))
                shown.append(badge->isVisible());
        return shown;
    };
    EXPECT_EQ(badges().count(true), 1);
    EXPECT_EQ(controller->conversations().at(1).id, chats[1].id) << "opening does not reorder";

    controller->togglePinConversation(chats[2].id.toString(QUuid::WithoutBraces));
    EXPECT_EQ(controller->conversations().at(0).id, chats[2].id) << "the latest pinned first";
    controller->deleteConversation(chats[0].id.toString(QUuid::WithoutBraces));
    EXPECT_EQ(savedTitles(), QStringList({"deadline moved", "<b>x</b>"}));
    EXPECT_EQ(history->savedChatsLabel(), "Saved Chats (2)");
}

// Markup in a chat is shown as it stands in the bubble, the preview, the title and the
// search card; a card opens its chat and empties the search.
TEST_F(HistoryPanel, SearchCardsOpenTheirChatAndTextStaysPlain) {
    saveFixtureChats();
    ASSERT_NO_FATAL_FAILURE(show());
    history->results()->setPause(std::chrono::milliseconds(1));
    QSignalSpy searched(history->results(), &ChatSearchModel::searched);
    history->setQuery("PIZZA");
    ASSERT_TRUE(searched.wait(1000));
    EXPECT_FALSE(view->find<QQuickItem>("tabs")->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->find<QQuickItem>("resultText"); }));
    EXPECT_EQ(history->results()->rowCount(), 2);
    EXPECT_EQ(text("resultText"), "pinned pizza plans");

    history->setQuery("tonight");
    ASSERT_TRUE(searched.wait(1000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return text("resultText") == "Pizza <i>tonight</i>?"; }));
    EXPECT_EQ(text("resultHeader"), "Nalia \u00B7 <b>x</b>");
    view->click(view->find<QQuickItem>("resultText"));
    EXPECT_EQ(history->query(), QString());
    EXPECT_EQ(history->tab(), 0);
    EXPECT_EQ(controller->currentConversationID(), chats[1].id);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->find<QQuickItem>("thisChatList"); }));
    EXPECT_EQ(view->find<QQuickItem>("message")->property("length").toInt(), 8);

    history->setTab(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->find<QQuickItem>("savedChatsList"); }));
    QStringList titles;
    auto *list = shownList();
    for (QQuickItem *row : list->property("contentItem").value<QQuickItem *>()->childItems()) {
        if (auto *title = findIn(row, "chatTitle"))
            titles.append(title->property("text").toString());
        if (auto *preview = findIn(row, "preview")) {
            EXPECT_EQ(preview->property("textFormat").toInt(), 0) << "plain text";
        }
    }
    EXPECT_TRUE(titles.contains("<b>x</b>"));

    history->setQuery("sushi");
    ASSERT_TRUE(searched.wait(1000));
    EXPECT_TRUE(history->results()->noMatches());
}

// Saving a line: the first note, of category "Chat Note", its Markdown file, the log row and
// then the toast; a failed export keeps the note but earns no success toast.
TEST_F(HistoryPanel, SavesALineAsANoteAndSaysSoOnlyOnceExported) {
    start();
    const ChatMessage said = line(false, "  Buy oat milk and bread today, please.  ", now);
    TestSupport::await(ChatHistoryModel::saveAsNote(controller.get(), said));
    const NaliaNote first = controller->notes()->notes().first();
    EXPECT_EQ(first.category, "Chat Note");
    EXPECT_EQ(first.title, "Buy oat milk and bread today");
    EXPECT_EQ(first.body, "Buy oat milk and bread today, please.");
    EXPECT_TRUE(QFile::exists(NotesFolder::defaultDir() + "/Buy oat milk and bread today.md"));
    EXPECT_EQ(controller->macTasks()->recentTasks().first().title, "Saved Message to Notes");
    EXPECT_EQ(controller->toast(), "📝 Saved to Notes");

    // A file where the notes folder should be: the export cannot write.
    QDir(NotesFolder::defaultDir()).removeRecursively();
    TestSupport::writeFile(NotesFolder::defaultDir(), "in the way");
    TestSupport::await(ChatHistoryModel::saveAsNote(controller.get(), line(true, "   ", now)));
    EXPECT_EQ(controller->notes()->notes().first().title, "Quick Note");
    EXPECT_EQ(controller->notes()->notes().first().body, "");
    EXPECT_NE(controller->toast(), "📝 Saved to Notes");
    EXPECT_FALSE(controller->toast().value_or("").isEmpty());
}

// The search command focuses the field while the panel shows; showing it does not.
TEST_F(HistoryPanel, TheSearchCommandFocusesTheFieldOnlyOnceShown) {
    start();
    controller->setFocusSearchToken(1);
    view = std::make_unique<QmlFixture>(
        QUrl("qrc:/Nalia/ChatHistoryPanel.qml"),
        QVariantMap{{"controller", QVariant::fromValue(controller.get())}});
    ASSERT_TRUE(view->ok()) << view->errors().toStdString();
    ASSERT_TRUE(view->show());
    view->window()->requestActivate();
    auto *field = view->find<QQuickItem>("searchField");
    EXPECT_FALSE(field->hasActiveFocus());
    controller->setFocusSearchToken(2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return field->hasActiveFocus(); }, 1000));
}

// A panel opened on a chat scrolls to its end; when every line fits, that is the top.
TEST_F(HistoryPanel, OpensAtTheEndWithEveryLineThatFitsInView) {
    start();
    const QDateTime now = QDateTime::currentDateTime();
    controller->setMessages(controller->messages() + QList{line(true, "play lo-fi", now),
                                                           line(false, "Playing it now!", now)});
    ASSERT_NO_FATAL_FAILURE(open());
    auto *list = view->find<QQuickItem>("thisChatList");
    ASSERT_EQ(list->property("count").toInt(), 3);
    QTest::qWait(600);
    ASSERT_LT(list->property("contentHeight").toReal(), list->height());
    EXPECT_NEAR(list->property("contentY").toReal(), list->property("originY").toReal(), 1.0);
}

// Lines far taller than the estimate for lines not yet made: the panel still lands on the
// newest, whichever line is the tall one.
TEST_F(HistoryPanel, OpensOnTheNewestLineWhateverTheHeights) {
    start();
    const QDateTime now = QDateTime::currentDateTime();
    const QString tall = QString("word ").repeated(1000);
    for (const int tallRow : {1, 2, 4}) {
        SCOPED_TRACE(tallRow);
        QList<ChatMessage> lines{controller->messages().constFirst()};
        for (int row = 1; row < 6; ++row)
            lines.append(
                line(row % 2 == 1, row == tallRow ? tall : QString("line %1").arg(row), now));
        controller->setMessages(lines);
        ASSERT_NO_FATAL_FAILURE(open());
        auto *list = view->find<QQuickItem>("thisChatList");
        ASSERT_EQ(list->property("count").toInt(), 6);
        // The newest line's bottom is in view, within the list's bottom margin.
        const auto newestInView = [&] {
            QQuickItem *newest = nullptr;
            QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, newest),
                                      Q_ARG(int, 5));
            if (!newest || list->property("moving").toBool())
                return false;
            const qreal bottom = newest->y() + newest->height();
            const qreal viewBottom = list->property("contentY").toReal() + list->height();
            return bottom <= viewBottom + 1 && bottom >= viewBottom - 20;
        };
        EXPECT_TRUE(QTest::qWaitFor(newestInView, 3000));
        // It stays there once the lines around it have been made.
        QTest::qWait(300);
        EXPECT_TRUE(newestInView());
    }
}

TEST_F(HistoryPanel, ANoticeSaysWhichSavedFileCouldNotBeReadAndWhereItWasKept) {
    TestSupport::writeFile(NaliaStore::conversationsPath(), R"([{"id": "not a chat"}])");
    show();
    const auto *notice = view->find<QQuickItem>("storeProblemNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(controller->storeProblem().startsWith("Your saved chats could not be read."));
    EXPECT_EQ(view->find<QQuickItem>("storeProblemText")->property("text").toString(),
              controller->storeProblem());
}
