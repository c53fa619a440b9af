// A streamed Gemini reply of up to 4,000 tokens arriving one token per server-sent event, fed
// through the decoder one network read per event. "decode" is the per-read work of the stream
// reader itself (line cutting, JSON, appending); "decode+filter" adds the partial text shown
// after every event. Both must stay flat per event as the reply grows.
#include "ai/GeminiStreamDecoder.h"
#include "ai/PartialReplyFilter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <benchmark/benchmark.h>

namespace {

QList<QByteArray> tokenEvents(int tokens) {
    static const QStringList words = {"sure",   "darling", "the", "café", "gold",
                                      "shades", "and",     "😀",   "jazz", "tonight"};
    QList<QByteArray> events;
    events.append(
        "data: {\"candidates\":[{\"content\":{\"parts\":[{\"text\":\"[Happy]\"}]}}]}\r\n\r\n");
    for (int i = 1; i < tokens; ++i) {
        const QJsonObject part{{"text", QString(" " + words[i % words.size()])}};
        const QJsonObject candidate{{"content", QJsonObject{{"parts", QJsonArray{part}}}}};
        events.append("data: " +
                      QJsonDocument(QJsonObject{{"candidates", QJsonArray{candidate}}})
                          .toJson(QJsonDocument::Compact) +
                      "\r\n\r\n");
    }
    return events;
}

void runStream(benchmark::State &state, bool filter) {
    const QList<QByteArray> events = tokenEvents(int(state.range(0)));
    for (auto _ : state) {
        qsizetype shown = 0;
        PartialReplyFilter partial;
        GeminiStreamDecoder decoder([&](const QString &soFar) {
            shown += filter ? partial.shown(soFar).size() : soFar.size();
        });
        for (const QByteArray &event : events)
            decoder.feed(event);
        decoder.finish();
        benchmark::DoNotOptimize(shown);
    }
    state.SetItemsProcessed(state.iterations() * events.size());
    state.SetComplexityN(state.range(0));
}

void BM_StreamDecode(benchmark::State &state) {
    runStream(state, false);
}

void BM_StreamDecodeAndFilter(benchmark::State &state) {
    runStream(state, true);
}

} // namespace

BENCHMARK(BM_StreamDecode)->RangeMultiplier(2)->Range(500, 4000)->Complexity(benchmark::oN);
BENCHMARK(BM_StreamDecodeAndFilter)
    ->RangeMultiplier(2)
    ->Range(500, 4000)
    ->Complexity(benchmark::oN);

BENCHMARK_MAIN();
