/*
 * Checks the voice and the cloud services by using them and reporting what happened. The speech
 * test starts one sentence on the companion's shared SpeechManager and polls it, keeping the
 * furthest playback position and whether the system voice ever spoke. The self-test runs in
 * sequence: two chat questions that share one history, then a synthesised sentence saved to disk,
 * then a listing of model cooldowns. A failed step makes its result false but does not stop the
 * later ones; only a missing key ends it early.
 */
#include "diagnostics/SpeechModes.h"

#include "ai/GeminiTextService.h"
#include "ai/NaliaAIClient.h"
#include "controller/NaliaController.h"
#include "core/NaliaConfigStore.h"
#include "diagnostics/DiagnosticReports.h"
#include "platform/ClipPlayer.h"
#include "voice/GeminiTTSService.h"
#include "voice/SpeechManager.h"
#include "voice/SystemVoice.h"
#include "voice/TTSQuota.h"

#include <QCoroTimer>
#include <QElapsedTimer>
#include <QSaveFile>
#include <algorithm>

namespace SpeechModes {

namespace {

const QString testSentence = QStringLiteral("Hi Jarek, it's Nalia. Can you hear me now?");

QString seconds(double value, int decimals) {
    return QString::number(value, 'f', decimals);
}

// One question to the chain of chat models; the answer, or nothing after every model failed.
QCoro::Task<bool> ask(const GeminiTextService &chat, const QStringList &models,
                      QList<ChatMessage> &history, QString question,
                      std::function<void(const QString &)> print) {
    // Started once for the whole chain, so the printed time includes models that failed before the
    // one that answered.
    QElapsedTimer clock;
    clock.start();
    // The new question is passed separately because the history does not hold it yet; the same
    // contents then serve every model.
    const QJsonArray contents = GeminiTextService::buildContents(history, question, 24);
    QStringList failures;
    for (const QString &model : models) {
        const AITextOutcome outcome =
            co_await chat.generateOnce(model, NaliaAIClient::baseSystemPrompt(), contents, 1.0);
        // The first model to answer ends the search, and errors collected from earlier ones are
        // not printed.
        if (outcome.ok) {
            print(QStringLiteral("CHAT OK [") + model + QStringLiteral(", ") +
                  seconds(double(clock.elapsed()) / 1000, 1) + QStringLiteral("s] Q: ") + question +
                  QStringLiteral("\n   A: ") + outcome.text);
            // Both turns are added only after an answer, so a failed question leaves the history
            // as it was. The next question relies on these turns for its context.
            history.append(ChatMessage::make(true, question, NaliaEmotion::confident));
            history.append(ChatMessage::make(false, outcome.text, NaliaEmotion::confident));
            co_return true;
        }
        failures.append(model + QStringLiteral(": ") + outcome.error);
    }
    print(QStringLiteral("CHAT FAIL: ") + failures.join(QStringLiteral(" | ")));
    co_return false;
}

QCoro::Task<bool> speakOnce(const NaliaConfigStore &store, const QStringList &models,
                            std::function<void(const QString &)> print) {
    const NaliaConfig &config = store.config();
    const QString voice = config.ttsVoice.value_or(QStringLiteral("Aoede"));
    QElapsedTimer clock;
    clock.start();
    const GeminiTTSService service{store.geminiKey(), store.geminiBaseURL()};
    const TTSResult result = co_await service.synthesize(
        QStringLiteral("Hi Jarek, it's Nalia. Do I sound a little more real now?"), models, voice);
    if (!result.ok()) {
        print(QStringLiteral("TTS FAIL: ") + result.error);
        co_return false;
    }
    const QString path = DiagnosticReports::keptFilePath(QStringLiteral("nalia_tts_test.wav"));
    // QSaveFile replaces the target only on commit, so a failed write leaves an earlier recording
    // in place.
    QSaveFile file(path);
    // Comparing the byte count catches a short write as well as an error.
    if (!file.open(QIODevice::WriteOnly) || file.write(result.wav) != result.wav.size() ||
        !file.commit()) {
        print(QStringLiteral("TTS FAIL: ") + file.errorString());
        co_return false;
    }
    // At 60 values a second, the envelope also gives the length: 150 values are printed as 2.5 s
    // of audio.
    const QList<float> envelope = GeminiTTSService::envelope(result.wav, 60);
    // The empty case is split off because max_element would return the end iterator, which must
    // not be dereferenced.
    const float peak =
        envelope.isEmpty() ? 0.0f : *std::max_element(envelope.cbegin(), envelope.cend());
    // The clock is read here, so the printed time covers saving and measuring as well as the
    // synthesis.
    print(QStringLiteral("TTS OK [") + result.model + QStringLiteral(", ") +
          seconds(double(clock.elapsed()) / 1000, 1) + QStringLiteral("s] ") +
          QString::number(result.wav.size()) + QStringLiteral(" bytes, ") +
          seconds(double(envelope.size()) / 60, 1) + QStringLiteral("s audio, peak level ") +
          seconds(peak, 2) + QStringLiteral(" -> ") + path);
    co_return true;
}

} // namespace

QCoro::Task<QString> speakTest(QString engine) {
    // The companion's own voice, so the test hears the user's rate and listening settings.
    SpeechManager &speech = *NaliaController::shared().speech();
    // A process's first sound may take a moment to be heard, which the watch below would
    // count against the engine.
    co_await ClipPlayer::warmUp(std::chrono::seconds(3));
    if (engine == QLatin1String("real")) {
        speech.setLastSpokenText({});
        speech.speak(testSentence, NaliaEmotion::happy);
    } else {
        // Any name other than "real" goes to the backup voice as given, after current speech is
        // stopped and a new token drawn.
        speech.stopSpeaking();
        speech.speakBackup(testSentence, NaliaEmotion::happy, speech.advanceSpeechToken(), engine);
    }
    const QString device = QStringLiteral("device=") + SpeechManager::defaultOutputName() +
                           QStringLiteral(" engine=") + engine;
    double elapsed = 0;
    double furthest = 0;
    bool systemVoiceUsed = false;
    while (true) {
        co_await QCoro::sleepFor(std::chrono::milliseconds(200));
        elapsed += 0.2;
        // A missing player counts as -1.0, which never beats the starting 0, so 0.00 in the report
        // means that no progress was seen. Keeping the maximum preserves the figure if the player
        // goes away or its position falls back.
        furthest =
            std::max(furthest, speech.audioPlayer() ? speech.audioPlayer()->position() : -1.0);
        // Once true this stays true, so a system voice that finished before the end is still
        // reported.
        systemVoiceUsed = systemVoiceUsed || speech.synthesizer().isSpeaking();
        // Silence ends the watch only after the first 3 s, which gives speech time to start, and
        // only when no voice is being prepared either. The 25 s limit applies even while speech
        // goes on. Elapsed time is a sum of nominal 0.2 s steps, not a clock reading.
        if (elapsed >= 25.0 ||
            (elapsed > 3.0 && !speech.isSpeaking() && !speech.isPreparingVoice()))
            break;
    }
    const QString notice =
        speech.voiceNotice().isEmpty() ? QStringLiteral("-") : speech.voiceNotice();
    co_return device + QLatin1Char('\n') + QStringLiteral("status=") + speech.voiceStatus() +
        QStringLiteral(" notice=") + notice + QStringLiteral(" playerAdvancedTo=") +
        seconds(furthest, 2) + QStringLiteral("s macVoiceUsed=") +
        (systemVoiceUsed ? QStringLiteral("true") : QStringLiteral("false")) +
        QStringLiteral(" after=") + seconds(elapsed, 1) + QStringLiteral("s\n");
}

QCoro::Task<bool> selfTest(std::function<void(const QString &)> print) {
    NaliaConfigStore &store = NaliaConfigStore::shared();
    print(QStringLiteral("Config: ") + store.path());
    const QString key = store.geminiKey();
    // Without a key nothing is sent, and this returns before the chat or speech services are
    // built.
    if (key.isEmpty()) {
        print(QStringLiteral("FAIL: no Gemini API key"));
        co_return false;
    }
    const NaliaConfig &config = store.config();
    const GeminiTextService chat{key, store.geminiBaseURL()};
    // The configured model comes first and the fallbacks follow in their configured order, which
    // is the order ask tries them in.
    const QStringList chatModels =
        QStringList{config.modelName.value_or(QStringLiteral("gemini-3.5-flash-lite"))} +
        config.fallbackModels.value_or(QStringList{});
    QList<ChatMessage> history{ChatMessage::make(
        false, QStringLiteral("Hey! I'm Nalia. What's up?"), NaliaEmotion::confident)};
    bool ok = co_await ask(chat, chatModels, history,
                           QStringLiteral("My name is Jarek and I love cricket. Give me one fun "
                                          "fact about it."),
                           print);
    // The wait stands to the left of && so that the second question is asked even when the first
    // one failed; with ok first, it would be skipped.
    ok = co_await ask(chat, chatModels, history,
                      QStringLiteral("What's my name and which sport did I mention?"), print) &&
         ok;

    const QStringList speechModels = GeminiTTSService::modelChain(
        QStringList{config.ttsModel.value_or(QStringLiteral("gemini-3.8-flash-lite-tts"))} +
        config.ttsFallbackModels.value_or(QStringList{}));
    // The same order as above: the speech step runs whatever the chat gave, and one failure keeps
    // the final result false.
    ok = co_await speakOnce(store, speechModels, print) && ok;
    // Asked after the synthesis attempt and for information only: a model that is cooling down
    // does not change the result.
    for (const QString &model : speechModels) {
        print(QStringLiteral("  TTS model ") + model + QStringLiteral(": ") +
              (TTSQuota::isCoolingDown(model) ? QStringLiteral("rate-limited (skipped)")
                                              : QStringLiteral("available")));
    }
    co_return ok;
}

} // namespace SpeechModes
