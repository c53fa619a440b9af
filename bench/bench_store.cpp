// Saving and loading a chat history of 10,000 messages (100 chats of 100 lines), the store
// the controller rewrites after every message.
#include "core/ConversationSaver.h"
#include "core/NaliaStore.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// 10,000 lines in all, in chats of `linesPerChat` lines.
QList<Conversation> history(int linesPerChat = 100) {
    QList<Conversation> conversations;
    const QDateTime start = QDateTime::currentDateTimeUtc();
    for (int c = 0; c < 10'000 / linesPerChat; ++c) {
        Conversation conversation{QUuid::createUuid(), start, start, {}, c % 10 == 0, {}};
        for (int m = 0; m < linesPerChat; ++m) {
            ChatMessage line = ChatMessage::make(
                m % 2 == 0,
                QStringLiteral("Line %1 of chat %2: what about https://example.com/page?")
                    .arg(m)
                    .arg(c),
                allNaliaEmotions()[m % allNaliaEmotions().size()]);
            conversation.messages.append(line);
        }
        conversations.append(conversation);
    }
    return conversations;
}

void saveConversations(benchmark::State &state) {
    const QList<Conversation> conversations = history();
    for (auto _ : state)
        benchmark::DoNotOptimize(NaliaStore::saveConversations(conversations));
}
BENCHMARK(saveConversations)->Unit(benchmark::kMillisecond);

// What the main thread spends per message: one more line in the last chat (of 100 lines, or the
// only one, of 10,000), then the whole history handed to the saver, which writes it on its own
// thread.
void appendAndSaveInBackground(benchmark::State &state) {
    QList<Conversation> conversations = history(int(state.range(0)));
    ConversationSaver saver;
    for (auto _ : state) {
        conversations.last().messages.append(
            ChatMessage::make(true, QStringLiteral("One more line"), NaliaEmotion::happy));
        saver.save(conversations);
    }
    saver.flush(); // after the timed loop: the writing is the worker's, not the caller's
}
BENCHMARK(appendAndSaveInBackground)->Arg(100)->Arg(10'000)->Unit(benchmark::kMicrosecond);

void encodeConversations(benchmark::State &state) {
    const QList<Conversation> conversations = history();
    for (auto _ : state)
        benchmark::DoNotOptimize(NaliaStore::encodeConversations(conversations));
}
BENCHMARK(encodeConversations)->Unit(benchmark::kMillisecond);

void loadConversations(benchmark::State &state) {
    NaliaStore::saveConversations(history());
    for (auto _ : state) {
        const QList<Conversation> loaded = NaliaStore::loadConversations().records;
        if (loaded.size() != 100)
            state.SkipWithError("the saved history did not load");
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(loadConversations)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    // The store lives under the data folder of a throw-away HOME, never the user's own.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/.local/share").toUtf8());
    QCoreApplication::setApplicationName(QStringLiteral("Nalia"));
    QCoreApplication app(argc, argv);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
