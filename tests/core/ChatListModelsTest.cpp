/*
 * Changes the two chat list models step by step and compares the signals they send with an exact
 * list, so a needless reset or an extra touched row fails even when the final rows are right.
 * ChangeLog turns the signals into short strings and is emptied after each step, while column() or
 * the model's own list shows the resulting content. The log and Qt's model tester are attached
 * before the first change. Steps build on each other: each starts from the rows the previous one
 * left.
 */
#include "core/ConversationListModel.h"
#include "core/MessageListModel.h"
#include "support/QtPrinters.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

namespace {

// The model's change signals, in words: "insert 0-2", "remove 3", "move 2>0", "change 0 [text]",
// "reset".
class ChangeLog {
public:
    // The connections capture this and have no context object, so they last as long as the model.
    // The log must not be moved, and the model must not signal once the log is gone.
    explicit ChangeLog(QAbstractItemModel &model) {
        QObject::connect(&model, &QAbstractItemModel::rowsInserted,
                         [this](auto, int f, int l) { add("insert", f, l); });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved,
                         [this](auto, int f, int l) { add("remove", f, l); });
        // Qt gives the target as the row to insert before, counted before the move: taking row 0
        // below row 1 would read "move 0>2". Only the first moved row is noted.
        QObject::connect(&model, &QAbstractItemModel::rowsMoved,
                         [this](auto, int f, int, auto, int to) {
                             entries.append(QStringLiteral("move %1>%2").arg(f).arg(to));
                         });
        QObject::connect(
            &model, &QAbstractItemModel::dataChanged,
            [this](const QModelIndex &f, const QModelIndex &l, const QList<int> &roles) {
                add("change", f.row(), l.row());
                // Marked only when the text is the sole role named. An empty role list, which in
                // Qt means that all roles may have changed, gets no mark.
                if (roles == QList<int>{MessageListModel::TextRole})
                    entries.last() += " [text]";
            });
        QObject::connect(&model, &QAbstractItemModel::modelReset,
                         [this] { entries.append("reset"); });
    }

    QStringList take() { return std::exchange(entries, {}); }

private:
    void add(const char *what, int first, int last) {
        entries.append(QString::fromLatin1(what) + u' ' + QString::number(first) +
                       (first == last ? QString() : u'-' + QString::number(last)));
    }
    QStringList entries;
};

// Values are compared as strings, so a boolean role reads "true" or "false".
QStringList column(const QAbstractItemModel &model, int role) {
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row)
        values.append(model.index(row, 0).data(role).toString());
    return values;
}

// The raw value of this emotion is "Playful", which the emotion role is checked against below.
ChatMessage line(const QString &text, bool isUser = true) {
    return ChatMessage::make(isUser, text, NaliaEmotion::flirty);
}

Conversation chat(const char *id, const QString &firstLine, bool pinned = false) {
    return {QUuid::fromString(QLatin1String(id)), {}, {}, {line(firstLine)}, pinned, std::nullopt};
}

} // namespace

TEST(MessageListModel, APartialReplyTouchesOnlyTheLastRow) {
    MessageListModel model;
    // Fatal ends the process at the first breach of the model rules, such as row counts that do
    // not fit the announced change, which the log alone would not show.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ChangeLog log(model);

    struct Step {
        std::function<void()> act;
        QStringList changes;
        QStringList texts;
    };
    // An empty string opens the pending row, std::nullopt closes it. The pending row stays last:
    // with messages in rows 0 and 1 it is row 2, so "More" goes in at 2 and pushes it to 3, where
    // it is later removed. Setting the same text again sends nothing.
    const QList<Step> steps = {
        {[&] {
             model.setMessages({line("Hi"), line("Hello!", false)});
         },
         {"reset"},
         {"Hi", "Hello!"}},
        {[&] { model.setPendingText(QString()); }, {"insert 2"}, {"Hi", "Hello!", ""}},
        {[&] { model.setPendingText("Sure"); }, {"change 2 [text]"}, {"Hi", "Hello!", "Sure"}},
        {[&] { model.setPendingText("Sure"); }, {}, {"Hi", "Hello!", "Sure"}},
        {[&] { model.append(line("More")); }, {"insert 2"}, {"Hi", "Hello!", "More", "Sure"}},
        {[&] { model.setPendingText(std::nullopt); }, {"remove 3"}, {"Hi", "Hello!", "More"}},
        {[&] { model.setPendingText(std::nullopt); }, {}, {"Hi", "Hello!", "More"}},
        {[&] { model.append(line("Done", false)); },
         {"insert 3"},
         {"Hi", "Hello!", "More", "Done"}},
    };
    for (const Step &step : steps) {
        step.act();
        EXPECT_EQ(log.take(), step.changes) << step.texts.join('|').toStdString();
        EXPECT_EQ(column(model, MessageListModel::TextRole), step.texts);
    }
    EXPECT_EQ(column(model, MessageListModel::EmotionRole).first(), "Playful");
    EXPECT_EQ(column(model, MessageListModel::PendingRole).last(), "false");
    model.setPendingText("…");
    EXPECT_EQ(column(model, MessageListModel::PendingRole).last(), "true");
    EXPECT_EQ(model.messages().size(), 4) << "the pending row is no message";
}

TEST(ConversationListModel, ANewListIsTakenRowByRow) {
    ConversationListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ChangeLog log(model);
    const Conversation a = chat("{00000000-0000-0000-0000-00000000000a}", "A");
    const Conversation b = chat("{00000000-0000-0000-0000-00000000000b}", "B");
    const Conversation c = chat("{00000000-0000-0000-0000-00000000000c}", "C");
    const Conversation d = chat("{00000000-0000-0000-0000-00000000000d}", "D");
    // Copies keep the id and the first message, so the model can see a changed chat rather than a
    // new one.
    Conversation longerC = c;
    longerC.messages.append(line("again"));
    Conversation pinnedA = a;
    pinnedA.isPinned = true;

    struct Step {
        QList<Conversation> list;
        QStringList changes;
    };
    // Chats that are gone are removed first, from the bottom up, so the remaining row numbers stay
    // valid; then the rows are settled from the top. From {longerC, a, b} to {pinnedA, b}, row 0
    // goes and A, now row 0, is changed. In {b, b} the existing row serves the first b and the
    // second is inserted.
    const QList<Step> steps = {
        {{a, b, c}, {"insert 0", "insert 1", "insert 2"}},
        {{c, a, b}, {"move 2>0"}},
        {{longerC, a, b}, {"change 0"}},
        {{pinnedA, b}, {"remove 0", "change 0"}},
        {{b, d, pinnedA}, {"move 1>0", "insert 1"}},
        {{b, b}, {"remove 2", "remove 1", "insert 1"}},
        {{}, {"remove 1", "remove 0"}},
    };
    for (const Step &step : steps) {
        model.setConversations(step.list);
        EXPECT_EQ(log.take(), step.changes);
        EXPECT_EQ(model.conversations(), step.list);
    }
}

TEST(ConversationListModel, RowsShowTheChat) {
    ConversationListModel model;
    Conversation pinned = chat("{00000000-0000-0000-0000-00000000000a}",
                               "A first question that is rather longer than the title may be");
    pinned.isPinned = true;
    pinned.messages.append(line("The answer", false));
    model.setConversations({pinned});
    const QModelIndex row = model.index(0);
    // Lower case and without braces, unlike the upper-case ids in stored messages.
    EXPECT_EQ(row.data(ConversationListModel::IdRole), "00000000-0000-0000-0000-00000000000a");
    // Compared with title() itself, so this checks that the row passes the title on, not where it
    // is cut.
    EXPECT_EQ(row.data(ConversationListModel::TitleRole), pinned.title());
    EXPECT_EQ(row.data(ConversationListModel::PinnedRole), true);
    EXPECT_EQ(row.data(ConversationListModel::MessageCountRole), 2);
    EXPECT_EQ(row.data(ConversationListModel::LastMessageRole), "The answer");
}
