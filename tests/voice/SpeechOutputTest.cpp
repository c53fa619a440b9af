#include "VoiceFixtures.h"
#include "characters/CharacterStore.h"
#include "core/NaliaConfigStore.h"
#include "platform/ClipPlayer.h"
#include "platform/Preferences.h"
#include "support/DesktopFixtures.h"
#include "support/QtPrinters.h"
#include "support/SinkRecorder.h"
#include "support/TestSupport.h"
#include "voice/GeminiTTSService.h"
#include "voice/SpeechManager.h"
#include "voice/SystemVoice.h"
#include "voice/TTSCache.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace VoiceFixtures;

namespace {

class SpeechOutput : public ::testing::Test {
protected:
    // A speech manager over a configuration with `config` (a key makes it use the cloud voice,
    // whose address is the fake server).
    SpeechManager &makeManager(const QJsonObject &config = {}) {
        const QString path = TestSupport::homeDir() + "/nalia_config.json";
        TestSupport::writeFile(path, QJsonDocument(config).toJson());
        qputenv("NALIA_GEMINI_BASE_URL", server.url("/v1beta").toUtf8());
        manager.reset();
        configStore = std::make_unique<NaliaConfigStore>(QStringList{path}, "nalia-test-none");
        manager = std::make_unique<SpeechManager>(CharacterStore::shared(), *configStore);
        SpeechManager::Timings timings;
        timings.repeatWindowSeconds = 0.3;
        timings.silentMinSeconds = 0.3;
        timings.silentMaxSeconds = 0.6;
        timings.cloudBudgetMs = 3000;
        timings.edgeToolLimitMs = 1500;
        timings.kokoroToolLimitMs = 1500;
        manager->setTimings(timings);
        warmUpAudio();
        return *manager;
    }

    bool waitUntilSilent(int ms = 15000) {
        return QTest::qWaitFor(
            [&] { return !manager->isSpeaking() && !manager->isPreparingVoice(); }, ms);
    }

    // Mouth frames seen while waiting for the speech to end.
    QSet<int> framesUntilSilent() {
        QSet<int> frames;
        QTest::qWaitFor(
            [&] {
                frames.insert(manager->mouthFrame());
                return !manager->isSpeaking() && !manager->isPreparingVoice();
            },
            15000);
        return frames;
    }

    FakeHttpServer server;
    std::unique_ptr<NaliaConfigStore> configStore;
    std::unique_ptr<SpeechManager> manager;
};

const QJsonObject withKey{{"apiKey", "voice-test-key"}};

} // namespace

TEST_F(SpeechOutput, CloudVoiceSpeaksCachesAndIsHeard) {
    server.enqueue(speechPath("gemini-3.8-flash-tts"), speechReply(tonePCM(1.0, 24000)));
    SpeechManager &speech = makeManager(withKey);
    SinkRecorder recorder;
    QSignalSpy speaking(&CharacterStore::shared(), &CharacterStore::speakingChanged);

    speech.speak("**Hello** there #1", NaliaEmotion::happy);
    EXPECT_TRUE(speech.isPreparingVoice());
    ASSERT_TRUE(QTest::qWaitFor([&] { return speech.isSpeaking(); }, 5000));
    EXPECT_TRUE(CharacterStore::shared().speaking());
    EXPECT_EQ(speech.voiceStatus(), "Gemini voice Aoede (gemini-3.8-flash-tts)");
    EXPECT_TRUE(speech.voiceNotice().isEmpty());
    EXPECT_EQ(speech.lastSpokenText(), "Hello there 1");
    ASSERT_TRUE(waitUntilSilent());
    EXPECT_FALSE(CharacterStore::shared().speaking());
    EXPECT_EQ(speaking.size(), 2);
    EXPECT_GT(recorder.loudness(), 500);
    EXPECT_NEAR(recorder.audibleSeconds(), 1.0, 0.3);
    EXPECT_EQ(speech.diagnostics().stopLog().last(), "clip ended ok=true t=1.00");

    ASSERT_EQ(server.requests().size(), 1);
    const QJsonObject body = server.requests().first().jsonBody();
    EXPECT_EQ(body["contents"][0]["parts"][0]["text"], "Hello there 1");
    EXPECT_EQ(
        body["generationConfig"]["speechConfig"]["voiceConfig"]["prebuiltVoiceConfig"]["voiceName"],
        "Aoede");
    EXPECT_EQ(server.requests().first().header("x-goog-api-key"), "voice-test-key");
    EXPECT_TRUE(QFile::exists(TTSCache::url("Hello there 1", "Aoede")));

    // Past the repeat window the cache speaks it.
    speech.speak("Hello there 1", NaliaEmotion::happy);
    ASSERT_TRUE(QTest::qWaitFor([&] { return speech.isSpeaking(); }, 5000));
    EXPECT_EQ(speech.voiceStatus(), "Gemini voice Aoede (cached)");
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(SpeechOutput, ARepeatLeavesTheCurrentSpeechPlaying) {
    server.enqueue(speechPath("gemini-3.8-flash-tts"), speechReply(tonePCM(2.0, 24000)));
    SpeechManager &speech = makeManager(withKey);
    speech.speak("Once", NaliaEmotion::happy);
    ASSERT_TRUE(QTest::qWaitFor([&] { return speech.isSpeaking(); }, 5000));
    const int token = speech.speechToken();
    speech.speak("Once", NaliaEmotion::happy);
    EXPECT_TRUE(speech.isSpeaking());
    EXPECT_EQ(speech.speechToken(), token);
    // A text without letters or digits still stops what is being said.
    speech.speak("** # !", NaliaEmotion::happy);
    EXPECT_FALSE(speech.isSpeaking());
    EXPECT_EQ(speech.diagnostics().stopLog().last(), "stopSpeaking");
}

TEST_F(SpeechOutput, AStoppedCloudRequestSpeaksNothing) {
    FakeHttpResponse late = speechReply(tonePCM(1.0, 24000));
    late.delayBeforeHead = std::chrono::milliseconds(400);
    server.enqueue(speechPath("gemini-3.8-flash-tts"), late);
    SpeechManager &speech = makeManager(withKey);
    speech.speak("Too late", NaliaEmotion::happy);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requests().isEmpty(); }, 3000));
    speech.stopSpeaking();
    EXPECT_FALSE(speech.isPreparingVoice());
    QTest::qWait(800);
    EXPECT_FALSE(speech.isSpeaking());
    EXPECT_EQ(speech.audioPlayer(), nullptr);
    EXPECT_TRUE(speech.voiceStatus().isEmpty());
    EXPECT_FALSE(QFile::exists(TTSCache::url("Too late", "Aoede"))) << "the request was cancelled";
}

TEST_F(SpeechOutput, CloudFailuresFallBackWithANotice) {
    struct Case {
        QString name;
        QList<std::pair<QString, FakeHttpResponse>> replies;
        QString notice;
    };
    QList<std::pair<QString, FakeHttpResponse>> allDaily, allRefused;
    for (const QString &model : GeminiTTSService::allModels) {
        allDaily.append({model, serviceError(429, "Quota exceeded: requests per day")});
        allRefused.append({model, serviceError(400, "Bad request")});
    }
    const QList<Case> cases = {
        {"refused everywhere", allRefused,
         "Gemini voice unavailable right now — using neural backup voice"},
        {"daily limit everywhere", allDaily,
         "Gemini voice daily free limit used up — using neural backup voice · back "},
    };
    for (const Case &c : cases) {
        Preferences::standard().remove("nalia.tts.cooldowns");
        for (const auto &[model, reply] : c.replies)
            server.enqueue(speechPath(model), reply);
        SpeechManager &speech = makeManager(withKey);
        speech.diagnostics().setTestMute(true);
        speech.speak("Fallback " + c.name, NaliaEmotion::happy);
        ASSERT_TRUE(QTest::qWaitFor([&] { return speech.synthesizer().isSpeaking(); }, 8000))
            << c.name.toStdString();
        EXPECT_TRUE(speech.voiceNotice().startsWith(c.notice)) << qPrintable(speech.voiceNotice());
        EXPECT_EQ(speech.voiceStatus(),
                  "System voice " + speech.systemVoiceName() + " (neural backup unavailable)");
        speech.stopSpeaking();
    }
}

TEST_F(SpeechOutput, WithoutAKeyNoRequestIsMade) {
    SpeechManager &speech = makeManager({{"apiKey", "k"}, {"ttsEnabled", false}});
    Preferences::standard().setString("nalia.backupEngine", "system");
    speech.diagnostics().setTestMute(true);
    speech.speak("No cloud today", NaliaEmotion::confident);
    EXPECT_FALSE(speech.isPreparingVoice());
    EXPECT_TRUE(speech.isSpeaking());
    EXPECT_EQ(speech.voiceStatus(), "System voice " + speech.systemVoiceName());
    EXPECT_TRUE(waitUntilSilent());
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_TRUE(speech.voiceNotice().isEmpty());
}

// The speech address is Gemini's: a key goes there only when replies would send it there.
TEST_F(SpeechOutput, OnlyAKeyRoutedToGeminiReachesTheCloudVoice) {
    struct Case {
        const char *provider;
        const char *key;
        bool cloud;
    };
    const Case cases[] = {
        {"OpenAI / Compatible", "sk-openai-secret", false},
        {"Anthropic Claude", "sk-ant-secret", false},
        {"OpenAI / Compatible", "AIza-google-key", true},
        {"Google Gemini", "sk-any-key", true},
    };
    Preferences::standard().setString("nalia.backupEngine", "system");
    for (const Case &c : cases) {
        server.enqueue(speechPath("gemini-3.8-flash-tts"), speechReply(tonePCM(0.3, 24000)));
        SpeechManager &speech = makeManager({{"provider", c.provider}, {"apiKey", c.key}});
        speech.diagnostics().setTestMute(true);
        const qsizetype before = server.requests().size();
        speech.speak(QString("Which voice for ") + c.key, NaliaEmotion::happy);
        EXPECT_TRUE(waitUntilSilent()) << c.key;
        const QList<FakeHttpRequest> sent = server.requests().mid(before);
        if (c.cloud) {
            ASSERT_EQ(sent.size(), 1) << c.key;
            EXPECT_EQ(sent.first().header("x-goog-api-key"), c.key);
        } else {
            EXPECT_TRUE(sent.isEmpty()) << c.key;
            EXPECT_EQ(speech.voiceStatus(), "System voice " + speech.systemVoiceName()) << c.key;
        }
    }
}

// The installed espeak-ng lists its variants with their genders: Nalia speaks with a female
// one, Leo with a male one, and the choice follows the character.
TEST_F(SpeechOutput, TheSystemVoiceFollowsTheCharacter) {
    CharacterStore &characters = CharacterStore::shared();
    const QString before = characters.selectedID();
    characters.setSelectedID("nalia");
    SpeechManager &speech = makeManager();
    EXPECT_TRUE(speech.selectedVoiceIdentifier().endsWith("+f3"))
        << speech.selectedVoiceIdentifier().toStdString();
    QSignalSpy changed(&speech, &SpeechManager::systemVoiceChanged);
    characters.setSelectedID("c2");
    EXPECT_EQ(changed.size(), 1);
    EXPECT_TRUE(speech.systemVoiceName().endsWith(", male3"))
        << speech.systemVoiceName().toStdString();
    characters.setSelectedID(before);
}

// The system voice on an output that has stopped taking samples still ends, so that nothing
// waiting for the companion to finish waits for ever.
TEST_F(SpeechOutput, SpeechEndsWhenTheOutputNeverSaysItIsIdle) {
    SpeechManager &speech = makeManager();
    DesktopFixtures::runTool("pactl", {"suspend-sink", "nalia_out", "1"});
    const auto resume = qScopeGuard([] {
        DesktopFixtures::runTool("pactl", {"suspend-sink", "nalia_out", "0"});
    });
    speech.speakBackup("One short line.", NaliaEmotion::happy, speech.speechToken(), "system");
    ASSERT_TRUE(speech.isSpeaking());
    ASSERT_TRUE(QTest::qWaitFor([&] { return speech.synthesizer().player() != nullptr; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !speech.isSpeaking(); }, 8000));
    EXPECT_FALSE(speech.synthesizer().isSpeaking());
}

TEST_F(SpeechOutput, SystemVoiceIsHeardAndMovesTheMouth) {
    SpeechManager &speech = makeManager();
    EXPECT_NE(speech.systemVoiceName(), "default");
    SinkRecorder recorder;
    speech.speakBackup("Hello, I am the system voice of this companion.", NaliaEmotion::happy,
                       speech.speechToken(), "system");
    const QSet<int> frames = framesUntilSilent();
    EXPECT_GE(frames.size(), 3) << "the mouth moves through its frames";
    EXPECT_EQ(speech.mouthFrame(), 0);
    EXPECT_EQ(speech.mouthOpenness(), 0);
    EXPECT_EQ(speech.diagnostics().stopLog().last(), "system voice finished");
    EXPECT_GT(recorder.loudness(), 300);

    speech.speakBackup("And now I will be interrupted in the middle of a long sentence.",
                       NaliaEmotion::happy, speech.speechToken(), "system");
    QTest::qWait(400);
    speech.stopSpeaking();
    EXPECT_FALSE(speech.synthesizer().isSpeaking());
    EXPECT_EQ(speech.diagnostics().stopLog().last(), "stopSpeaking");
}

TEST_F(SpeechOutput, TestMuteKeepsTheOutputSilentWhileTheMouthMoves) {
    qputenv("NALIA_TEST_MUTE", "1");
    SpeechManager &speech = makeManager();
    qunsetenv("NALIA_TEST_MUTE");
    EXPECT_TRUE(speech.diagnostics().testMute());
    SinkRecorder recorder;
    speech.speakBackup("Nobody should hear this sentence at all.", NaliaEmotion::happy,
                       speech.speechToken(), "system");
    EXPECT_GE(framesUntilSilent().size(), 3);
    EXPECT_LT(recorder.loudness(), 20);
}

TEST_F(SpeechOutput, BackupChainTriesKokoroThenEdgeThenTheSystemVoice) {
    FakeVoiceTools tools;
    struct Case {
        QString kokoro, edge;
        QString status; // empty: the system voice
        int calls;
    };
    const QList<Case> cases = {
        {"ok", "ok", "Offline neural voice af_heart (Kokoro)", 1},
        {"fail", "ok", "Neural voice en-US-Ava (Edge)", 2},
        {"small", "small", "", 2},
        {"hang", "fail", "", 2},
    };
    qsizetype callsBefore = 0;
    for (const Case &c : cases) {
        tools.setMode("kokoro", c.kokoro);
        tools.setMode("edge", c.edge);
        SpeechManager &speech = makeManager();
        speech.diagnostics().setTestMute(true);
        speech.setBackupEdgeVoice("en-US-AvaNeural");
        speech.speak("Backup " + c.kokoro + c.edge, NaliaEmotion::happy);
        EXPECT_TRUE(speech.isPreparingVoice());
        ASSERT_TRUE(QTest::qWaitFor([&] { return speech.isSpeaking(); }, 8000));
        const QString expected = c.status.isEmpty() ? "System voice " + speech.systemVoiceName() +
                                                          " (neural backup unavailable)"
                                                    : c.status;
        EXPECT_EQ(speech.voiceStatus(), expected) << qPrintable(c.kokoro + "/" + c.edge);
        EXPECT_EQ(tools.calls().size() - callsBefore, c.calls);
        callsBefore = tools.calls().size();
        EXPECT_TRUE(waitUntilSilent());
    }
    const QStringList edgeCall = tools.calls().at(2);
    EXPECT_EQ(edgeCall.mid(0, 8), QStringList({"-I", "-m", "edge_tts", "--voice", "en-US-AvaNeural",
                                               "--rate=+5%", "--pitch=+2Hz", "--text"}));
    EXPECT_EQ(edgeCall.at(8), "Backup failok");
    EXPECT_TRUE(edgeCall.last().endsWith(".mp3"));
    EXPECT_FALSE(QFile::exists(edgeCall.last())) << "used audio does not stay behind";
    for (const qint64 pid : tools.hangingProcesses())
        EXPECT_FALSE(processAlive(pid)) << "a tool past its limit is killed";
}

TEST_F(SpeechOutput, ANewerSpeechKillsAStaleTool) {
    FakeVoiceTools tools;
    tools.setMode("kokoro", "hang");
    SpeechManager &speech = makeManager();
    speech.diagnostics().setTestMute(true);
    speech.speak("This one hangs", NaliaEmotion::happy);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tools.hangingProcesses().size() == 1; }, 5000));
    Preferences::standard().setString("nalia.backupEngine", "system");
    speech.speak("This one speaks", NaliaEmotion::happy);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !processAlive(tools.hangingProcesses().first()); }, 3000));
    EXPECT_EQ(speech.voiceStatus(), "System voice " + speech.systemVoiceName());
    EXPECT_TRUE(waitUntilSilent());
    EXPECT_EQ(speech.diagnostics().stopLog().last(), "system voice finished");
}

TEST_F(SpeechOutput, SilentTalkingMovesTheMouthForAWhile) {
    SpeechManager &speech = makeManager(withKey);
    speech.setVoiceEnabled(false);
    speech.speak("Quietly now", NaliaEmotion::happy);
    EXPECT_TRUE(speech.isSpeaking());
    EXPECT_TRUE(CharacterStore::shared().speaking());
    EXPECT_GE(framesUntilSilent().size(), 2);
    EXPECT_EQ(speech.diagnostics().stopLog().last(), "silent talking ended");
    EXPECT_TRUE(server.requests().isEmpty());

    // The preview ignores the switch.
    speech.previewBackup("system");
    EXPECT_TRUE(speech.synthesizer().isSpeaking());
    EXPECT_EQ(speech.lastSpokenText(), "Quietly now") << "the preview is no reply";
}

TEST_F(SpeechOutput, MouthFollowsTheEnvelope) {
    SpeechManager &speech = makeManager();
    speech.diagnostics().setTestMute(true);
    speech.diagnostics().testPlayWAV(burstsWAV(2.0, 0.25), false);
    ASSERT_TRUE(speech.isSpeaking());
    // Sampled right after each lip-sync tick, so that a busy machine, which delays the ticks,
    // cannot pair a later position with the frame of an earlier tick.
    QList<std::pair<double, int>> samples; // position, frame
    QObject::connect(
        &speech, &SpeechManager::mouthWidthFactorChanged, &speech,
        [&] {
            if (ClipPlayer *player = speech.audioPlayer())
                samples.append({player->position(), speech.mouthFrame()});
        },
        Qt::QueuedConnection);
    QTest::qWaitFor([&] { return !speech.isSpeaking(); }, 5000);
    int openInBursts = 0, openInSilence = 0, burst = 0, silence = 0;
    for (const auto &[position, frame] : samples) {
        const double phase = std::fmod(position, 0.5);
        if (phase > 0.1 && phase < 0.2) {
            ++burst;
            openInBursts += frame > 0;
        } else if (phase > 0.4) {
            ++silence;
            openInSilence += frame > 0;
        }
    }
    ASSERT_GT(burst, 5);
    ASSERT_GT(silence, 5);
    EXPECT_GT(openInBursts, burst * 3 / 4);
    EXPECT_LT(openInSilence, silence / 3);
    EXPECT_EQ(speech.mouthFrame(), 0);
}

TEST_F(SpeechOutput, ADeadMeterTripsTheStuckGuardOnce) {
    SpeechManager &speech = makeManager();
    speech.diagnostics().setTestMute(true);
    speech.diagnostics().testPlayWAV(toneWAV(1.8), true);
    QTest::qWait(700);
    EXPECT_EQ(speech.mouthFrame(), 0) << "the flat envelope keeps the mouth shut";
    EXPECT_TRUE(QTest::qWaitFor([&] { return speech.diagnostics().stuckResets() == 1; }, 1500));
    EXPECT_TRUE(QTest::qWaitFor([&] { return speech.mouthFrame() > 0; }, 500))
        << "then the synthetic motion opens it";
    EXPECT_TRUE(waitUntilSilent());
    EXPECT_EQ(speech.diagnostics().stuckResets(), 1);
}

TEST_F(SpeechOutput, AStalledClipHandsOverToTheSystemVoice) {
    server.enqueue(speechPath("gemini-3.8-flash-tts"), speechReply(tonePCM(3.0, 24000)));
    SpeechManager &speech = makeManager(withKey);
    speech.diagnostics().setTestMute(true);
    speech.speak("Stuck output", NaliaEmotion::happy);
    ASSERT_TRUE(QTest::qWaitFor([&] { return speech.audioPlayer() != nullptr; }, 5000));
    speech.audioPlayer()->pause(); // the output stops advancing
    ASSERT_TRUE(QTest::qWaitFor([&] { return speech.synthesizer().isSpeaking(); }, 3000));
    EXPECT_EQ(speech.voiceStatus(),
              "System voice " + speech.systemVoiceName() + " (audio output stalled)");
    EXPECT_EQ(speech.audioPlayer(), nullptr);
    EXPECT_TRUE(speech.diagnostics().stopLog().contains("stall watchdog: clip"));
}

TEST_F(SpeechOutput, AClipFollowsTheDefaultOutput) {
    SpeechManager &speech = makeManager();
    QProcess silence;
    const QString module =
        DesktopFixtures::runTool("pactl", {"load-module", "module-null-sink", "sink_name=nalia_alt",
                                           "sink_properties=device.description=NaliaAlt"});
    const auto restore = qScopeGuard([&] {
        silence.kill();
        silence.waitForFinished();
        DesktopFixtures::runTool("pactl", {"set-default-sink", "nalia_out"});
        DesktopFixtures::runTool("pactl", {"unload-module", module});
    });
    // Like the test desktop's own output, the new one is kept awake by a stream of silence.
    silence.start("pacat", {"--playback", "--device=nalia_alt", "--latency-msec=20", "--raw",
                            "--format=s16le", "--rate=8000", "--channels=1", "/dev/zero"});
    EXPECT_EQ(SpeechManager::defaultOutputName(), "NaliaOutput");
    speech.diagnostics().testPlayWAV(toneWAV(4.0), false);
    QTest::qWait(1000);
    SinkRecorder alternative("nalia_alt");
    const double before = speech.audioPlayer()->position();
    DesktopFixtures::runTool("pactl", {"set-default-sink", "nalia_alt"});
    ASSERT_TRUE(
        QTest::qWaitFor([] { return SpeechManager::defaultOutputName() == "NaliaAlt"; }, 3000));
    double lowest = before;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const double position = speech.audioPlayer() ? speech.audioPlayer()->position() : 0;
            lowest = std::min(lowest, position);
            return position > before + 0.5;
        },
        3000));
    EXPECT_GT(lowest, before - 0.25) << "it goes on from where it was";
    EXPECT_GT(alternative.loudness(), 500);
    EXPECT_TRUE(speech.isSpeaking());
}
