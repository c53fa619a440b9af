// Searching the chat history as the user types: 100,000 messages (500 chats of 200 lines),
// one search per keystroke, against a plain scan that lower-cases every line each time.
#include "panels/ChatSearchModel.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

namespace {

QList<Conversation> history() {
    static const QStringList words = {
        "pizza",    "tonight", "music",   "jazz",    "deadline", "meeting", "Reminder",
        "weather",  "Coffee",  "notes",   "project", "sunset",   "hiking",  "movie",
        "tomorrow", "great",   "thanks",  "What",    "about",    "the",     "and",
        "maybe",    "Nalia",   "weekend", "plans",   "friday",   "budget",  "travel"};
    QRandomGenerator random(2024);
    QList<Conversation> conversations;
    const QDateTime start = QDateTime::currentDateTimeUtc();
    for (int c = 0; c < 500; ++c) {
        Conversation conversation{QUuid::createUuid(), start, start, {}, c < 5, {}};
        for (int m = 0; m < 200; ++m) {
            QStringList text;
            for (int w = 0, count = 4 + random.bounded(12); w < count; ++w)
                text.append(words.at(random.bounded(words.size())));
            conversation.messages.append(
                ChatMessage::make(m % 2 == 0, text.join(' '), NaliaEmotion::happy));
        }
        conversations.append(conversation);
    }
    return conversations;
}

QList<ChatSearchModel::Match> plainScan(const QList<Conversation> &conversations,
                                        const QString &query) {
    QList<ChatSearchModel::Match> matches;
    const QString lowered = query.toLower();
    for (const Conversation &conversation : conversations)
        for (const ChatMessage &message : conversation.messages)
            if (message.text.toLower().contains(lowered)) {
                matches.append(
                    {conversation.id, conversation.title(), message.text, message.isUser});
                if (matches.size() == ChatSearchModel::limit)
                    return matches;
            }
    return matches;
}

// Keystrokes of a search that ends in a text no line holds: the last ones scan everything.
const QStringList keystrokes = {"w",      "we",      "wea",      "weat",      "weath",
                                "weathe", "weather", "weather ", "weather z", "weather zz"};

void searchPerKeystroke(benchmark::State &state) {
    const QList<Conversation> conversations = history();
    ChatSearchModel model;
    model.setConversations(conversations);
    model.setQuery("warm up");
    model.refresh();
    for (const QString &query : keystrokes) {
        model.setQuery(query);
        model.refresh();
        if (model.matches() != plainScan(conversations, query)) {
            state.SkipWithError("the search and the plain scan disagree");
            return;
        }
    }
    qsizetype key = 0;
    for (auto _ : state) {
        model.setQuery(keystrokes.at(key++ % keystrokes.size()));
        model.refresh();
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(searchPerKeystroke)->Unit(benchmark::kMillisecond);

// The slowest keystroke: a text that matches nothing, so every line is looked at.
void searchWithoutMatch(benchmark::State &state) {
    const QList<Conversation> conversations = history();
    ChatSearchModel model;
    model.setConversations(conversations);
    for (auto _ : state) {
        model.setQuery(state.iterations() % 2 ? "zzq" : "zzqq");
        model.refresh();
        benchmark::DoNotOptimize(model.noMatches());
    }
}
BENCHMARK(searchWithoutMatch)->Unit(benchmark::kMillisecond);

// The first search after the chats changed wholesale lower-cases them all once.
void firstSearchOfNewChats(benchmark::State &state) {
    const QList<Conversation> conversations = history();
    for (auto _ : state) {
        ChatSearchModel model;
        model.setConversations(conversations);
        model.setQuery("zzq");
        model.refresh();
        benchmark::DoNotOptimize(model.noMatches());
    }
}
BENCHMARK(firstSearchOfNewChats)->Unit(benchmark::kMillisecond);

// A new line in one chat: only that chat is lower-cased again.
void searchAfterANewLine(benchmark::State &state) {
    QList<Conversation> conversations = history();
    ChatSearchModel model;
    model.setConversations(conversations);
    model.setQuery("zzq");
    model.refresh();
    for (auto _ : state) {
        conversations.first().messages.append(
            ChatMessage::make(true, QStringLiteral("one more line"), NaliaEmotion::happy));
        model.setConversations(conversations);
        model.refresh();
        benchmark::DoNotOptimize(model.noMatches());
    }
}
BENCHMARK(searchAfterANewLine)->Unit(benchmark::kMillisecond);

void plainScanWithoutMatch(benchmark::State &state) {
    const QList<Conversation> conversations = history();
    for (auto _ : state)
        benchmark::DoNotOptimize(plainScan(conversations, QStringLiteral("zzq")));
}
BENCHMARK(plainScanWithoutMatch)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    // The search's pause is a timer, which wants an event loop's thread.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
