// One offline message through the controller: the user's line appended and saved, the canned
// reply made, appended and saved. Saving hands the chats to the saver's worker thread, which
// writes them meanwhile; the store lies on a memory file system where there is one, so that
// the disk's flush does not come into it. The pause before a canned reply is left out. Run with
// an empty history and with 10,000 stored messages (100 chats of 100 lines).
#include "ai/NaliaAIClient.h"
#include "controller/NaliaController.h"
#include "core/NaliaSettings.h"
#include "core/NaliaStore.h"
#include "voice/SpeechManager.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace std::chrono_literals;

namespace {

void storeHistory(int messages) {
    QList<Conversation> conversations;
    const QDateTime start = QDateTime::currentDateTimeUtc().addDays(-1);
    for (int c = 0; c < messages / 100; ++c) {
        Conversation conversation{QUuid::createUuid(), start, start, {}, false, {}};
        for (int m = 0; m < 100; ++m)
            conversation.messages.append(ChatMessage::make(
                m % 2 == 0,
                QStringLiteral("Line %1 of chat %2, with a link https://example.com").arg(m).arg(c),
                NaliaEmotion::happy));
        conversations.append(conversation);
    }
    NaliaStore::saveConversations(conversations);
}

void offlineSend(benchmark::State &state) {
    QFile::remove(NaliaStore::conversationsPath());
    storeHistory(int(state.range(0)));
    NaliaController controller(NaliaController::Parts{});
    controller.ai()->setOfflineReplyDelay(0ms);
    if (!controller.ai()->apiKey().isEmpty())
        state.SkipWithError("an API key is set; the benchmark measures the offline road");
    int sent = 0;
    for (auto _ : state) {
        controller.send(QStringLiteral("Tell me something nice about rainy days"));
        QCoro::waitFor(controller.repliesSettled());
        // A chat of a few lines, as a user's chat would be.
        if (++sent % 10 == 0) {
            state.PauseTiming();
            controller.newChat();
            state.ResumeTiming();
        }
    }
    if (controller.conversationCount() < state.range(0) / 100)
        state.SkipWithError("the stored history did not load");
}
BENCHMARK(offlineSend)->Arg(0)->Arg(10'000)->Unit(benchmark::kMillisecond);

QString benchHome() {
    // tmpfs: a file system in memory, whose flush costs nothing.
    return QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm")
                                                     : QDir::tempPath();
}

} // namespace

int main(int argc, char **argv) {
    // A throw-away HOME and configuration, never the user's own, and no key from outside.
    QTemporaryDir home(benchHome() + QStringLiteral("/nalia-bench-XXXXXX"));
    for (const char *name : {"NALIA_API_KEY", "GEMINI_API_KEY", "GOOGLE_API_KEY"})
        qunsetenv(name);
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/.local/share").toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8());
    qputenv("NALIA_CONFIG", (home.path() + "/nalia_config.json").toUtf8());
    qputenv("NALIA_TEST_MUTE", "1");
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication::setApplicationName(QStringLiteral("Nalia"));
    QApplication app(argc, argv);
    // Replies are not spoken: the voice is not part of this road's budget.
    NaliaSettings::shared().setField(QStringLiteral("autoSpeak"), false);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
