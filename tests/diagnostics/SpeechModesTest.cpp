/*
 * Tests the speech test and the self-test, for the most part by running the program and reading
 * its report or standard output. For the self-test, a fake HTTP server in this process plays the
 * Gemini service: the configuration goes out through a file and inherited variables, and the
 * queued replies decide which models answer. One speech test runs in this process instead, on the
 * shared controller's voice, so that its signals can be watched.
 */
#include "diagnostics/SpeechModes.h"
#include "../voice/VoiceFixtures.h"
#include "NaliaProcess.h"
#include "controller/NaliaController.h"
#include "support/FakeHttpServer.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"
#include "voice/SpeechManager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSignalSpy>
#include <gtest/gtest.h>

using TestSupport::await;

namespace {

// Must be called before runNalia, whose default environment is read from this process at the call.
// The variables stay set after the test, so each test that depends on them calls this again with
// its own server.
void configure(const FakeHttpServer &server, const QJsonObject &config) {
    const QString path = TestSupport::homeDir() + "/nalia_config.json";
    TestSupport::writeFile(path, QJsonDocument(config).toJson());
    qputenv("NALIA_CONFIG", path.toUtf8());
    qputenv("NALIA_GEMINI_BASE_URL", server.url("/v1beta").toUtf8());
}

// Nests the text as a Gemini answer does: candidates, content, parts, text.
FakeHttpResponse chatReply(const QString &text) {
    const QJsonObject part{{"text", text}};
    const QJsonObject candidate{{"content", QJsonObject{{"parts", QJsonArray{part}}}}};
    return FakeHttpResponse::json({{"candidates", QJsonArray{candidate}}});
}

} // namespace

TEST(SpeakTest, TheSystemVoiceSpeaksAndIsReported) {
    const QString report = TestSupport::homeDir() + "/speak.txt";
    const NaliaRun run = await(runNalia({"--speaktest", report, "system"}));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = QString::fromUtf8(TestSupport::readFile(report)).split('\n');
    // Two report lines end in a newline each, and the split leaves an empty third piece after the
    // last one.
    ASSERT_EQ(lines.size(), 3) << lines.join('|').toStdString();
    EXPECT_EQ(lines.at(0), "device=NaliaOutput engine=system");
    EXPECT_TRUE(QRegularExpression("^status=System voice .+ notice=- playerAdvancedTo=0.00s "
                                   "macVoiceUsed=true after=\\d+\\.\\ds$")
                    .match(lines.at(1))
                    .hasMatch())
        << lines.at(1).toStdString();
    EXPECT_EQ(lines.at(2), "");
}

// The test speaks with the companion's own voice, which carries the user's voice settings.
TEST(SpeakTest, TheCompanionsOwnVoiceSpeaks) {
    SpeechManager &voice = *NaliaController::shared().speech();
    QSignalSpy speaking(&voice, &SpeechManager::isSpeakingChanged);
    const QString report = await(SpeechModes::speakTest("system"));
    EXPECT_TRUE(report.contains(" macVoiceUsed=true ")) << report.toStdString();
    // Starting and stopping each change the state, so a voice that spoke and fell silent has sent
    // the signal at least twice.
    EXPECT_GE(speaking.size(), 2) << "the companion's voice never spoke";
    EXPECT_FALSE(voice.isSpeaking());
}

// The server has no replies queued: it is there to prove that the program gives up before it sends
// a request.
TEST(SelfTest, WithoutAKeyItFailsAtOnce) {
    FakeHttpServer server;
    configure(server, {});
    const NaliaRun run = await(runNalia({"--selftest"}));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(QString::fromUtf8(run.out), "Config: " + TestSupport::homeDir() +
                                              "/nalia_config.json\nFAIL: no Gemini API key\n");
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST(SelfTest, ChatsTwiceSpeaksOnceAndListsTheSpeechModels) {
    FakeHttpServer server;
    configure(server, {{"apiKey", "self-test-key"},
                       {"modelName", "chat-a"},
                       {"fallbackModels", QJsonArray{"chat-b"}}});
    // The first question meets a busy chat-a and falls to chat-b. The second reply queued for
    // chat-a answers the second question, which shows that each question begins with the
    // configured model again.
    server.enqueue("/v1beta/models/chat-a:generateContent", FakeHttpResponse::text("busy", 503));
    server.enqueue("/v1beta/models/chat-b:generateContent", chatReply("Cricket has tea breaks."));
    server.enqueue("/v1beta/models/chat-a:generateContent", chatReply("Jarek, and cricket."));
    // The refusal for the first speech model has two effects: the speech comes from the next
    // model, and the closing list marks the refused one as skipped.
    server.enqueue("/v1beta/models/gemini-3.8-flash-lite-tts:generateContent",
                   VoiceFixtures::serviceError(429, "slow down", "30s"));
    server.enqueue("/v1beta/models/gemini-3.1-flash-tts-preview:generateContent",
                   VoiceFixtures::speechReply(VoiceFixtures::tonePCM(1.5, 24000)));
    const NaliaRun run = await(runNalia({"--selftest"}));
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    const QStringList lines = QString::fromUtf8(run.out).split('\n');
    // One opening line, two questions with their answers, the speech line, five models and the
    // empty piece after the last newline: 1 + 4 + 1 + 5 + 1 = 12.
    ASSERT_EQ(lines.size(), 12) << run.out.toStdString();
    EXPECT_TRUE(QRegularExpression("^CHAT OK \\[chat-b, \\d+\\.\\ds\\] Q: My name is Jarek and I "
                                   "love cricket\\. Give me one fun fact about it\\.$")
                    .match(lines.at(1))
                    .hasMatch())
        << lines.at(1).toStdString();
    EXPECT_EQ(lines.at(2), "   A: Cricket has tea breaks.");
    EXPECT_TRUE(lines.at(3).startsWith("CHAT OK [chat-a, ")) << lines.at(3).toStdString();
    EXPECT_EQ(lines.at(4), "   A: Jarek, and cricket.");
    // 1.5 s at 24000 samples a second and two bytes a sample make 72000 bytes, and the 44 bytes of
    // a WAV header bring the file to 72044.
    EXPECT_TRUE(QRegularExpression("^TTS OK \\[gemini-3\\.1-flash-tts-preview, \\d+\\.\\ds\\] "
                                   "72044 bytes, 1\\.5s audio, peak level 1\\.00 -> .+/"
                                   "nalia_tts_test\\.wav$")
                    .match(lines.at(5))
                    .hasMatch())
        << lines.at(5).toStdString();
    EXPECT_EQ(lines.mid(6),
              QStringList({"  TTS model gemini-3.8-flash-lite-tts: rate-limited (skipped)",
                           "  TTS model gemini-3.1-flash-tts-preview: available",
                           "  TTS model gemini-3.8-flash-tts: available",
                           "  TTS model gemini-2.5-flash-preview-tts: available",
                           "  TTS model gemini-2.5-pro-preview-tts: available", ""}));
    // The second question carries the first exchange.
    const QJsonArray contents = server.requestsTo("/v1beta/models/chat-a:generateContent")
                                    .last()
                                    .jsonBody()["contents"]
                                    .toArray();
    // chat-a was asked twice. Its first request was the refused one, sent before there was any
    // answer, so the last one is the request that can hold the earlier exchange.
    EXPECT_TRUE(QJsonDocument(contents).toJson().contains("Cricket has tea breaks."));
}
