/*
 * Saves chat histories through the saver and compares the file on disk with the store's own
 * encoding of the list expected there. One test saves several lists in a row and flushes; the
 * other lets the saver's destructor finish the job.
 */
#include "core/ConversationSaver.h"
#include "core/NaliaStore.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// A history big enough that writing it takes a while: `lines` lines in one chat.
QList<Conversation> historyOf(int lines, const QString &word) {
    Conversation chat{QUuid::createUuid(),
                      QDateTime::currentDateTimeUtc(),
                      QDateTime::currentDateTimeUtc(),
                      {},
                      false,
                      word};
    for (int n = 0; n < lines; ++n)
        chat.messages.append(
            ChatMessage::make(n % 2 == 0, word + QString::number(n), NaliaEmotion::curious));
    return {chat};
}

} // namespace

TEST(ConversationSaver, TheFileEndsWithTheLastListGiven) {
    ConversationSaver saver;
    const QList<Conversation> last = historyOf(10, "third");
    // The two long lists keep the saver busy, so that the short one arrives while earlier work may
    // still be pending.
    saver.save(historyOf(20'000, "first"));
    saver.save(historyOf(20'000, "second"));
    saver.save(last);
    saver.flush();
    EXPECT_EQ(TestSupport::readFile(NaliaStore::conversationsPath()),
              NaliaStore::encodeConversations(last));
}

TEST(ConversationSaver, ASaveUnderWayWhenTheSaverEndsCompletes) {
    const QList<Conversation> history = historyOf(20'000, "line");
    {
        // The block ends the saver straight after save(), without flush(), so the destructor has
        // to see the write through before the file is read.
        ConversationSaver saver;
        saver.save(history);
    }
    EXPECT_EQ(TestSupport::readFile(NaliaStore::conversationsPath()),
              NaliaStore::encodeConversations(history));
}
