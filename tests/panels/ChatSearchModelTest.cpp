#include "panels/ChatSearchModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

ChatMessage line(bool isUser, const QString &text) {
    return ChatMessage::make(isUser, text, NaliaEmotion::happy);
}

Conversation chat(const QString &title, const QList<ChatMessage> &messages) {
    const QDateTime at = QDateTime::currentDateTimeUtc();
    return {QUuid::createUuid(), at, at, messages, false, title};
}

// The chats of the cases: a pinned chat first, then two others, as the controller orders them.
QList<Conversation> fixtureChats() {
    return {chat("Pinned plans", {line(true, "Pizza tonight?"), line(false, "PIZZA it is!")}),
            chat("Weekend",
                 {line(true, "hiking or pizza"), line(false, "Hiking, surely."), line(true, "ok")}),
            chat("Work", {line(true, "deadline moved"), line(false, "No problem.")})};
}

QStringList texts(const ChatSearchModel &model) {
    QStringList found;
    for (int row = 0; row < model.rowCount(); ++row)
        found.append(model.index(row).data(ChatSearchModel::TextRole).toString());
    return found;
}

struct QueryCase {
    QString query;
    QStringList found;
};

class ChatSearch : public testing::Test {
protected:
    ChatSearch() {
        model.setCompanionName("Mia");
        model.setConversations(fixtureChats());
    }

    QStringList search(const QString &query) {
        model.setQuery(query);
        model.refresh();
        return texts(model);
    }

    ChatSearchModel model;
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

} // namespace

// Letter case is ignored on both sides, the text is not trimmed, matches come chat by chat
// (in the chats' order) and line by line.
TEST_F(ChatSearch, FindsEveryLineThatHoldsTheTextInOrder) {
    for (const QueryCase &c : {
             QueryCase{"PIZZA", {"Pizza tonight?", "PIZZA it is!", "hiking or pizza"}},
             {"pizza", {"Pizza tonight?", "PIZZA it is!", "hiking or pizza"}},
             {" ",
              {"Pizza tonight?", "PIZZA it is!", "hiking or pizza", "Hiking, surely.",
               "deadline moved", "No problem."}},
             {"hiking ", {"hiking or pizza"}},
             {"sushi", {}},
         }) {
        SCOPED_TRACE(c.query.toStdString());
        EXPECT_EQ(search(c.query), c.found);
        EXPECT_EQ(model.noMatches(), c.found.isEmpty());
    }
}

// Headers name the speaker and the chat; the companion's follow its name when it changes.
TEST_F(ChatSearch, HeadersNameTheSpeakerAndTheChat) {
    search("pizza");
    const auto header = [&](int row) {
        return model.index(row).data(ChatSearchModel::HeaderRole).toString();
    };
    EXPECT_EQ(header(0), "You \u00B7 Pinned plans");
    EXPECT_EQ(header(1), "Mia \u00B7 Pinned plans");

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.setCompanionName("Luna");
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(header(1), "Luna \u00B7 Pinned plans");
    EXPECT_EQ(header(0), "You \u00B7 Pinned plans");
}

TEST_F(ChatSearch, ListsTheFirstSixtyOfManyMatches) {
    QList<ChatMessage> lines;
    for (int i = 0; i < 100; ++i)
        lines.append(line(i % 2 == 0, QString("match %1").arg(i)));
    model.setConversations({chat("Many", lines.mid(0, 30)), chat("More", lines.mid(30))});
    const QStringList found = search("MATCH");
    ASSERT_EQ(found.size(), ChatSearchModel::limit);
    for (int i = 0; i < ChatSearchModel::limit; ++i)
        EXPECT_EQ(found.at(i), QString("match %1").arg(i));
}

// A new text or a change of the chats is searched after the pause, and a changed chat is
// searched as it is now, not as it was lower-cased before; an empty text clears at once.
TEST_F(ChatSearch, SearchesAgainAfterThePauseWhenTheTextOrTheChatsChange) {
    model.setPause(std::chrono::milliseconds(5));
    QSignalSpy searched(&model, &ChatSearchModel::searched);
    model.setQuery("hik");
    model.setQuery("hiki");
    EXPECT_EQ(model.rowCount(), 0) << "nothing before the pause";
    ASSERT_TRUE(searched.wait(1000));
    EXPECT_EQ(texts(model), QStringList({"hiking or pizza", "Hiking, surely."}));
    EXPECT_EQ(searched.size(), 1) << "two keystrokes, one search";

    QList<Conversation> chats = fixtureChats();
    chats[2].messages.append(line(true, "a hiking trip at work?"));
    chats.removeAt(1);
    model.setConversations(chats);
    ASSERT_TRUE(searched.wait(1000));
    EXPECT_EQ(texts(model), QStringList({"a hiking trip at work?"}));

    model.setQuery("");
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.noMatches());
}

// The kept lower-cased texts always give what lower-casing every line anew gives.
TEST(ChatSearchIndex, AgreesWithAPlainScan) {
    const QStringList words = {"Über", "straße", "ÉCOLE", "pizza", "Pizza!", "ıi",      "ß",
                               " ",    "日本",   "ǅemal", "Ωmega", "naïve",  "İstanbul"};
    QList<Conversation> chats;
    for (int c = 0; c < 12; ++c) {
        QList<ChatMessage> lines;
        for (int m = 0; m < 12; ++m)
            lines.append(line(m % 3 == 0, words.at((c * 7 + m) % words.size()) + " " +
                                              words.at((c + m * 5) % words.size())));
        chats.append(chat(QString("chat %1").arg(c), lines));
    }
    ChatSearchModel::Index index;
    index.update(chats);
    chats[3].messages[2].text = "PIZZA and Ωmega";
    index.update(chats);
    for (const QString &query : words + QStringList{"za", "e ", "SS", "xyz", "ω", "i̇s", "bul\nİ"}) {
        QList<ChatSearchModel::Match> plain;
        for (const Conversation &conversation : chats)
            for (const ChatMessage &message : conversation.messages)
                if (message.text.toLower().contains(query.toLower()))
                    plain.append(
                        {conversation.id, conversation.title(), message.text, message.isUser});
        EXPECT_EQ(index.search(query.toLower(), 1000), plain) << query.toStdString();
    }
}
