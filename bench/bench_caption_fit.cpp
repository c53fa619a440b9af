// Fitting the caption card's text as a reply streams in: every partial reply is cut at its
// beginning to the card's five lines (three in live mode) at the card's width. A long reply
// is re-fitted on each of its updates, so one fit must stay well under a frame.
#include "fulllayout/HeadFit.h"

#include <QFont>
#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

QString longReply(int characters) {
    const QString sentence = QStringLiteral(
        "Here is what I found about your afternoon: the meeting moved to four, and 🌤 the "
        "weather clears up right after. ");
    QString reply;
    while (reply.size() < characters)
        reply += sentence;
    return reply.left(characters);
}

QFont captionFont() {
    QFont font(QStringLiteral("Quicksand"));
    font.setPixelSize(17);
    font.setWeight(QFont::Medium);
    return font;
}

// One fit of a reply of state.range(0) characters at the card's width.
void fitReply(benchmark::State &state) {
    const QString reply = longReply(int(state.range(0)));
    const QFont font = captionFont();
    for (auto _ : state)
        benchmark::DoNotOptimize(HeadFit::fit(reply, font, 640, 5));
}
BENCHMARK(fitReply)->Arg(200)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

// A whole streamed reply of 1500 characters arriving 20 characters at a time.
void fitEveryUpdateOfAStream(benchmark::State &state) {
    const QString reply = longReply(1500);
    const QFont font = captionFont();
    for (auto _ : state)
        for (qsizetype end = 20; end <= reply.size(); end += 20)
            benchmark::DoNotOptimize(HeadFit::fit(reply.left(end), font, 640, 5));
}
BENCHMARK(fitEveryUpdateOfAStream)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    // Text layout needs the fonts of a GUI application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
