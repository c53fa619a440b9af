/*
 * Turns a reply into sound and mouth movement. speak() ends whatever is running, takes a fresh
 * token and picks a route: silent mouth movement, cloud synthesis or the backup voices, with the
 * system voice as the last resort. The cloud and backup tool routes are coroutines that compare
 * their token with m_speechToken after the wait and drop out if a later start or stop has moved it
 * on. The routes share one clip player, one utterance number and one lip-sync loop, which is why
 * stopSpeaking() clears them all before a new route begins.
 */
#include "voice/SpeechManager.h"

#include "characters/CharacterStore.h"
#include "characters/NaliaCharacter.h"
#include "core/LocalizedDates.h"
#include "core/NaliaConfigStore.h"
#include "core/UserDefaults.h"
#include "platform/ClipPlayer.h"
#include "platform/DefaultAudioOutput.h"
#include "platform/StartupQueue.h"
#include "voice/BackupVoiceTools.h"
#include "voice/GeminiTTSService.h"
#include "voice/SystemVoice.h"

#include <algorithm>

namespace {

// The last choice in speak(): the character's own voice comes first, then the configured one.
const QString defaultCloudVoice = QStringLiteral("Aoede");
const QString defaultCloudModel = QStringLiteral("gemini-3.8-flash-tts");

// Removes the marks wherever they stand, not just in pairs: "**Hi** #1" becomes "Hi 1".
QString cleanedText(const QString &text) {
    QString cleaned = text;
    cleaned.remove(QLatin1Char('*'));
    cleaned.remove(QLatin1Char('#'));
    return cleaned.trimmed();
}

// False for an empty text and for pure punctuation such as "?!", which leaves nothing to
// pronounce.
bool hasLetterOrDigit(const QString &text) {
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetterOrNumber(); });
}

} // namespace

const QStringList SpeechManager::edgeVoices = {
    QStringLiteral("en-US-AvaMultilingualNeural"),
    QStringLiteral("en-US-JennyNeural"),
    QStringLiteral("en-US-AriaNeural"),
    QStringLiteral("en-IN-NeerjaNeural"),
    QStringLiteral("en-GB-SoniaNeural"),
    QStringLiteral("en-US-AndrewMultilingualNeural"),
    QStringLiteral("en-US-BrianMultilingualNeural"),
    QStringLiteral("en-US-ChristopherNeural"),
    QStringLiteral("en-US-GuyNeural"),
    QStringLiteral("en-IN-PrabhatNeural"),
};

SpeechManager::SpeechManager(QObject *parent)
    : SpeechManager(CharacterStore::shared(), NaliaConfigStore::shared(), parent) {
}

// Only the exact value "1" of NALIA_TEST_MUTE mutes at the start; setTestMute() can change that
// later.
SpeechManager::SpeechManager(CharacterStore &characters, NaliaConfigStore &config, QObject *parent)
    : QObject(parent)
    , m_characters(characters)
    , m_config(config)
    , m_testMute(qgetenv("NALIA_TEST_MUTE") == "1")
    , m_synthesizer(std::make_unique<SystemVoice>())
    , m_backupTools(std::make_unique<BackupVoiceTools>()) {
    // Lip ticks are only about 16 ms apart, and Qt's default coarse timer may stray from its
    // interval by several percent.
    m_lipTimer.setTimerType(Qt::PreciseTimer);
    // The system voice is ranked against the selected character, so a new selection can change
    // both its identifier and its name.
    connect(&m_characters, &CharacterStore::selectedIDChanged, this,
            &SpeechManager::systemVoiceChanged);
    // The word being spoken replaces the whole reply that speakWithSystemVoice() put here. The
    // index restarts at 0 because a position in the old string means nothing in the new one.
    connect(m_synthesizer.get(), &SystemVoice::willSpeakWord, this,
            [this](int, const QString &word) {
                m_currentWordCharacters = word.toLower();
                m_charIndex = 0;
            });
    connect(m_synthesizer.get(), &SystemVoice::didFinish, this, [this](int utterance) {
        systemVoiceEnded(utterance, QStringLiteral("system voice finished"));
    });
    connect(m_synthesizer.get(), &SystemVoice::didFail, this, [this](int utterance) {
        systemVoiceEnded(utterance, QStringLiteral("system voice failed"));
    });
    connect(m_synthesizer.get(), &SystemVoice::didCancel, this, [this](int utterance) {
        systemVoiceEnded(utterance, QStringLiteral("system voice cancelled"));
    });
    // Asking for the sound server's default output, choosing the voice and waking the sound
    // output all take a while; they wait until the window is up, and are over long before a
    // first reply. The first sound of a process can take a moment to come out: the warm-up
    // gets that over with, so that the first reply is not taken for a stalled output.
    StartupQueue::later(this, [this] {
        connect(&DefaultAudioOutput::shared(), &DefaultAudioOutput::changed, this,
                &SpeechManager::outputDeviceChanged);
        // Called for its side effect: it fills the cache that systemVoice() reads.
        installedVoices();
        ClipPlayer::warmUp(std::chrono::seconds(3));
    });
}

SpeechManager::~SpeechManager() {
    m_lipTimer.stop();
}

// Returns the new value, which the caller keeps and compares with m_speechToken after a wait.
int SpeechManager::advanceSpeechToken() {
    ++m_speechToken;
    Q_EMIT speechTokenChanged();
    return m_speechToken;
}

void SpeechManager::speak(const QString &text, NaliaEmotion emotion) {
    const QString cleaned = cleanedText(text);
    // The window counts from when a line was accepted, not from when its sound ended. At the
    // default 2.0 s, the same text is ignored after 1999 ms and spoken again after 2000 ms. Before
    // the first line the stored time is invalid, so nothing counts as a repeat.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // A repeat must not cut off the same line that is still being spoken.
    if (cleaned == m_lastSpokenText && m_lastSpokenAt.isValid() &&
        m_lastSpokenAt.msecsTo(now) < qint64(m_timings.repeatWindowSeconds * 1000))
        return;
    stopSpeaking();
    // Tests the pointer instead of calling listener(), which would create the microphone and
    // recogniser just to clear a flag.
    if (m_listening)
        listener()->setAwaitingReply(false);
    const int token = advanceSpeechToken();
    // By now the old speech has ended, but the record used by the repeat check is left as it was.
    if (!hasLetterOrDigit(cleaned))
        return;
    setLastSpokenText(cleaned);
    m_lastSpokenAt = now;
    // Kept apart from m_lastSpokenText, which has a public setter, so that outputDeviceChanged()
    // can restart the line that was really spoken.
    m_lastCleaned = cleaned;
    if (!m_voiceEnabled) {
        simulateSilentTalking(cleaned);
        return;
    }
    const NaliaConfig &config = m_config.config();
    // A key whose route is not Gemini's never goes to the Gemini voice.
    if (!config.ttsEnabled.value_or(true) || m_config.geminiKey().isEmpty()) {
        speakBackup(cleaned, emotion, token);
        return;
    }
    // Stays set across the wait; the coroutine clears it when its result arrives, or
    // stopSpeaking() does if the request is abandoned.
    setPreparingVoice(true);
    QString voice = NaliaCharacter::byID(m_characters.selectedID()).geminiVoice;
    if (voice.isEmpty())
        voice = config.ttsVoice.value_or(defaultCloudVoice);
    // The configured model leads and the fallbacks follow in their configured order.
    const QStringList preferred = QStringList{config.ttsModel.value_or(defaultCloudModel)} +
                                  config.ttsFallbackModels.value_or(QStringList{});
    speakWithCloud(cleaned, emotion, token, voice, GeminiTTSService::modelChain(preferred));
}

// Takes its arguments by value because speak() returns at the first suspension; references to its
// locals would dangle from then on.
QCoro::Task<> SpeechManager::speakWithCloud(QString text, NaliaEmotion emotion, int token,
                                            QString voice, QStringList models) {
    // The request is tied to this object's lifetime, so stopSpeaking() cancels it by resetting the
    // pointer.
    m_cloudScope = std::make_unique<QObject>();
    const GeminiTTSService service{m_config.geminiKey(), m_config.geminiBaseURL(),
                                   std::chrono::milliseconds(m_timings.cloudBudgetMs)};
    QPointer<SpeechManager> self(this);
    const TTSResult result =
        co_await service.synthesize(text, models, voice, QPointer<QObject>(m_cloudScope.get()));
    // The manager may have been deleted during the wait, so `self` has to be tested before any
    // member is read. A stale result leaves m_cloudScope and the preparing flag alone, since they
    // may already belong to a newer request.
    if (!self || token != m_speechToken)
        co_return;
    m_cloudScope.reset();
    setPreparingVoice(false);
    // A clip that arrives but will not play counts as a failure too and goes on to the backup. The
    // envelope has 60 values a second.
    if (result.ok() && playClip(result.wav, GeminiTTSService::envelope(result.wav, 60))) {
        setVoiceStatus(QStringLiteral("Gemini voice ") + voice + QStringLiteral(" (") +
                       result.model + QLatin1Char(')'));
        setVoiceNotice({});
        co_return;
    }
    setVoiceNotice(
        cloudNotice(result.failure == TTSResult::Failure::quotaExhausted, result.resetAt));
    // Passes on the same token: this is still the same line, and a stop during the backup's work
    // must invalidate it as well.
    speakBackup(text, emotion, token);
}

// The reset time is used only when the quota ran out; for other failures it is ignored.
QString SpeechManager::cloudNotice(bool quotaExhausted,
                                   const std::optional<QDateTime> &resetAt) const {
    if (!quotaExhausted)
        return QStringLiteral("Gemini voice unavailable right now — using neural backup voice");
    QString notice =
        QStringLiteral("Gemini voice daily free limit used up — using neural backup voice");
    if (resetAt)
        notice += QStringLiteral(" · back ") + LocalizedDates::shortTime(*resetAt);
    return notice;
}

void SpeechManager::stopSpeaking() {
    // Comes first so that any work that resumes while the steps below cancel it already finds its
    // token out of date.
    advanceSpeechToken();
    setPreparingVoice(false);
    m_cloudScope.reset();
    m_backupTools->cancel();
    dropPlayer();
    // Cleared before the synthesizer is stopped, so a cancel signal for the old utterance no
    // longer matches in systemVoiceEnded() and cannot end the loop a second time.
    m_currentUtterance = 0;
    m_forceSynthetic = false;
    if (m_synthesizer->isSpeaking())
        m_synthesizer->stop();
    stopLipSyncLoop(QStringLiteral("stopSpeaking"));
}

// The system voice starts without a wait, so that branch needs neither the token nor the preparing
// state; the other engines run as external work and need both.
void SpeechManager::speakBackup(const QString &text, NaliaEmotion emotion, int token,
                                const std::optional<QString> &forceEngine) {
    const QString choice = forceEngine.value_or(UserDefaults::backupEngine());
    if (choice == QLatin1String("system")) {
        setVoiceStatus(QStringLiteral("System voice ") + systemVoiceName());
        speakWithSystemVoice(text, emotion);
        return;
    }
    setPreparingVoice(true);
    speakWithBackupTools(text, emotion, token, BackupVoiceTools::enginesFor(choice));
}

QCoro::Task<> SpeechManager::speakWithBackupTools(QString text, NaliaEmotion emotion, int token,
                                                  QStringList engines) {
    const auto [rate, pitch] = prosody(emotion);
    // Both voices are settled before the wait and stay in the coroutine's frame, so the status
    // below names the voice that was requested even if another character has been selected
    // meanwhile.
    const BackupVoiceTools::Request request{
        engines, text, backupEdgeVoice(), kokoroVoice(m_characters.selectedID()), rate, pitch};
    const BackupVoiceTools::Limits limits{std::chrono::milliseconds(m_timings.edgeToolLimitMs),
                                          std::chrono::milliseconds(m_timings.kokoroToolLimitMs)};
    QPointer<SpeechManager> self(this);
    const auto audio = co_await m_backupTools->synthesize(request, limits);
    // As in speakWithCloud(), the pointer is tested before the token is read.
    if (!self || token != m_speechToken)
        co_return;
    setPreparingVoice(false);
    if (audio && playClip(audio->bytes, envelope(audio->bytes, 60))) {
        // remove() works in place, hence the copy of the const request's voice:
        // "en-US-AvaMultilingualNeural" is shown as "Neural voice en-US-AvaMultilingual (Edge)".
        if (audio->engine == QLatin1String("edge"))
            setVoiceStatus(QStringLiteral("Neural voice ") +
                           QString(request.edgeVoice).remove(QStringLiteral("Neural")) +
                           QStringLiteral(" (Edge)"));
        else
            setVoiceStatus(QStringLiteral("Offline neural voice ") + request.kokoroVoice +
                           QStringLiteral(" (Kokoro)"));
        co_return;
    }
    // Reached when no engine gave audio and also when the audio would not play.
    setVoiceStatus(QStringLiteral("System voice ") + systemVoiceName() +
                   QStringLiteral(" (neural backup unavailable)"));
    speakWithSystemVoice(text, emotion);
}

// Goes round speak(), so neither the repeat window nor a switched-off voice holds a preview back,
// and the last spoken text stays as it was.
void SpeechManager::previewBackup(const QString &engine) {
    stopSpeaking();
    const int token = advanceSpeechToken();
    const NaliaCharacter &character = NaliaCharacter::byID(m_characters.selectedID());
    const QString text = QStringLiteral("Hi, I'm ") + m_characters.name(character) +
                         QStringLiteral(". This is my backup voice, for when Gemini is busy. "
                                        "Sounds good, right?");
    speakBackup(text, NaliaEmotion::happy, token, engine);
}

// The strings are signed offsets from the voice's normal delivery, so "+0%" and "+0Hz" leave it
// unchanged.
std::pair<QString, QString> SpeechManager::prosody(NaliaEmotion emotion) {
    switch (emotion) {
    case NaliaEmotion::confident:
        return {QStringLiteral("+0%"), QStringLiteral("+0Hz")};
    case NaliaEmotion::happy:
        return {QStringLiteral("+5%"), QStringLiteral("+2Hz")};
    case NaliaEmotion::flirty:
        return {QStringLiteral("-4%"), QStringLiteral("+1Hz")};
    case NaliaEmotion::curious:
        return {QStringLiteral("+0%"), QStringLiteral("+2Hz")};
    case NaliaEmotion::sassy:
        return {QStringLiteral("+3%"), QStringLiteral("+0Hz")};
    case NaliaEmotion::thoughtful:
        return {QStringLiteral("-8%"), QStringLiteral("-2Hz")};
    case NaliaEmotion::excited:
        return {QStringLiteral("+10%"), QStringLiteral("+4Hz")};
    }
    // Catches a value outside the enumeration. With no default case above, compilers can warn when
    // a new mood is left out of the switch.
    return {QStringLiteral("+0%"), QStringLiteral("+0Hz")};
}

// The pronoun decides first, so the ids tested further down matter only for characters with the
// pronoun "he"; other pronouns get one of the two "af_" voices.
QString SpeechManager::kokoroVoice(const QString &characterID) {
    const NaliaCharacter &character = NaliaCharacter::byID(characterID);
    if (character.pronoun != QLatin1String("he"))
        return character.id == QLatin1String("bella") ? QStringLiteral("af_bella")
                                                      : QStringLiteral("af_heart");
    if (character.id == QLatin1String("c4"))
        return QStringLiteral("am_fenrir");
    if (character.id == QLatin1String("c2"))
        return QStringLiteral("am_puck");
    return QStringLiteral("am_michael");
}

// Returns null when the audio does not load. Ownership moves to the caller, so the handlers
// capture the raw pointer, which also tells playerEnded() which player is reporting.
std::unique_ptr<ClipPlayer> SpeechManager::makePlayer(const QByteArray &audio) {
    auto player = std::make_unique<ClipPlayer>();
    if (!player->load(audio))
        return nullptr;
    ClipPlayer *raw = player.get();
    connect(raw, &ClipPlayer::finished, this, [this, raw] { playerEnded(raw, true); });
    connect(raw, &ClipPlayer::failed, this, [this, raw] { playerEnded(raw, false); });
    // A speech rate of 2.0 plays at 1.4 and one of 0.5 at 0.75. The rate is applied here once;
    // setSpeechRate() does not touch a player already made.
    player->setRate(std::clamp(m_speechRate, 0.75, 1.4));
    return player;
}

// False means that the clip did not load or playback did not start; the coroutines then move on to
// the next voice.
bool SpeechManager::playClip(const QByteArray &audio, QList<float> envelope) {
    m_audioPlayer = makePlayer(audio);
    if (!m_audioPlayer)
        return false;
    m_envelope = std::move(envelope);
    return startEnvelopePlayback();
}

void SpeechManager::dropPlayer() {
    // The player may be the sender of the signal being handled: it goes once that is done.
    if (m_audioPlayer) {
        m_audioPlayer->stop();
        // release() empties m_audioPlayer at once, so audioPlayer() is already null while the old
        // object waits for the event loop to delete it.
        m_audioPlayer.release()->deleteLater();
    }
}

void SpeechManager::simulateSilentTalking(const QString &text) {
    m_currentWordCharacters = text.toLower();
    m_charIndex = 0;
    setSpeaking(true);
    m_phase = 0;
    startLipSyncLoop();
    // With the default timings 100 characters take 4.8 s; 20 would give 0.96 s and are raised to
    // 1.8 s, while 200 would give 9.6 s and are cut to 7.5 s.
    const double seconds = std::clamp(double(text.size()) * m_timings.silentSecondsPerCharacter,
                                      m_timings.silentMinSeconds, m_timings.silentMaxSeconds);
    // Nothing cancels this timer, so it fires even after a stop. The token copied now keeps it
    // from ending the mouth movement of a later line.
    QTimer::singleShot(int(seconds * 1000), this, [this, token = m_speechToken] {
        if (token == m_speechToken && !m_audioPlayer && !m_synthesizer->isSpeaking())
            stopLipSyncLoop(QStringLiteral("silent talking ended"));
    });
}

// Does not wait and takes no token; the number stored in m_currentUtterance ties later signals to
// this utterance.
void SpeechManager::speakWithSystemVoice(const QString &text, NaliaEmotion emotion) {
    const double mood = emotion == NaliaEmotion::excited      ? 1.05
                        : emotion == NaliaEmotion::thoughtful ? 0.95
                                                              : 1.0;
    // Only the upper end is capped. An excited line at speech rate 1.2 asks for 1.05 × 1.2 = 1.26
    // times the default rate.
    const double rate =
        std::min(SystemVoice::defaultRate * mood * m_speechRate, double(SystemVoice::maximumRate));
    m_currentWordCharacters = text.toLower();
    m_charIndex = 0;
    setSpeaking(true);
    m_phase = 0;
    startLipSyncLoop();
    // Muting sets the volume to 0 but still runs the utterance, so the same path is taken with and
    // without sound.
    m_currentUtterance = m_synthesizer->speak(text, selectedVoiceIdentifier(),
                                              int(std::lround(rate)), m_testMute ? 0.0f : 1.0f);
    scheduleStallWatchdog();
}

// Ignores a late signal from an utterance that has been replaced or stopped. The test for 0 is
// needed because 0 also means that nothing is being spoken, and would otherwise match while idle.
void SpeechManager::systemVoiceEnded(int utterance, const QString &cause) {
    if (utterance != m_currentUtterance || utterance == 0)
        return;
    m_currentUtterance = 0;
    stopLipSyncLoop(cause);
}

// Worked out anew on each call, so it follows the selected character. With no suitable voice the
// identifier is empty and the name is "default".
SpeechManager::SystemVoiceChoice SpeechManager::systemVoice() const {
    const InstalledVoices &installed = installedVoices();
    const auto best = VoiceRanking::bestFor(
        installed.voices, installed.variants,
        VoiceRanking::wishOf(NaliaCharacter::byID(m_characters.selectedID())));
    return best ? SystemVoiceChoice{best->identifier, VoiceRanking::displayName(*best)}
                : SystemVoiceChoice{};
}

// Listed once and then kept; the cache is mutable because the const property getters reach it
// through systemVoice().
const SpeechManager::InstalledVoices &SpeechManager::installedVoices() const {
    if (m_installedVoices)
        return *m_installedVoices;
    const auto ranked = [](const QList<EspeakVoiceInfo> &listed) {
        QList<VoiceRanking::Voice> voices;
        for (const EspeakVoiceInfo &voice : listed) {
            // eSpeak reports 1 for male and 2 for female; other values count as unknown.
            const auto gender = voice.gender == 1   ? VoiceRanking::Gender::male
                                : voice.gender == 2 ? VoiceRanking::Gender::female
                                                    : VoiceRanking::Gender::unknown;
            voices.append({voice.identifier, voice.name, voice.language,
                           VoiceRanking::Quality::standard, gender});
        }
        return voices;
    };
    m_installedVoices = InstalledVoices{ranked(m_synthesizer->installedVoices()),
                                        ranked(m_synthesizer->installedVariants())};
    return *m_installedVoices;
}

// Moves whatever is playing to the new device. If a clip's player refuses, the line starts again
// from its beginning with the system voice, because the position in the clip has no counterpart
// there.
void SpeechManager::outputDeviceChanged(const QAudioDevice &device) {
    if (ClipPlayer *voice = m_synthesizer->player(); voice && voice->isPlaying())
        voice->setDevice(device);
    if (!m_audioPlayer || !m_audioPlayer->isPlaying())
        return;
    if (m_audioPlayer->setDevice(device))
        return;
    dropPlayer();
    stopLipSyncLoop(QStringLiteral("new output device refused"));
    // The line's mood is not stored, so a mood with the neutral rate factor of 1.0 is used.
    speakWithSystemVoice(m_lastCleaned, NaliaEmotion::confident);
}

QString SpeechManager::defaultOutputName() {
    const QString name = DefaultAudioOutput::shared().description();
    return name.isEmpty() ? QStringLiteral("?") : name;
}

// Looks for the words anywhere in the lower-cased name: "USB Headset" matches "headset", and
// "Earbuds" matches through "buds". An unreadable name comes back as "?" and counts as no
// headphones.
bool SpeechManager::isWearingHeadphones() {
    const QString name = defaultOutputName().toLower();
    static const QStringList words = {QStringLiteral("airpod"), QStringLiteral("headphone"),
                                      QStringLiteral("earpod"), QStringLiteral("buds"),
                                      QStringLiteral("headset")};
    return std::any_of(words.cbegin(), words.cend(),
                       [&](const QString &word) { return name.contains(word); });
}

// With `deadMeter` the sound is real but its envelope is flat, as if the loudness meter had died;
// that case starts the player by hand instead of going through playClip().
void SpeechManager::testPlayWAV(const QByteArray &wav, bool deadMeter) {
    stopSpeaking();
    advanceSpeechToken();
    if (!deadMeter) {
        playClip(wav, GeminiTTSService::envelope(wav, 60));
        return;
    }
    m_audioPlayer = makePlayer(wav);
    if (!m_audioPlayer)
        return;
    m_envelope = QList<float>(10, 0.0f);
    if (m_testMute)
        m_audioPlayer->setVolume(0.003f);
    m_currentUtterance = 0;
    m_forceSynthetic = false;
    setSpeaking(true);
    m_audioPlayer->play();
    // Integer division gives a tick every 16 ms.
    scheduleLipTimer(1000 / 60, &SpeechManager::updateEnvelopeTick);
}

// Calls listener(), so staging a picture creates the listening side if there is none yet. The
// present width factor is handed back unchanged because only the openness is staged.
void SpeechManager::showStagedVoice(const QString &transcript, double micLevel, int mouthFrame,
                                    double mouthOpenness) {
    listener()->showStaged(transcript, micLevel);
    setMouthFrame(mouthFrame);
    setMouth(mouthOpenness, m_mouthWidthFactor);
}

// The character store is told before the signal goes out, so handlers of isSpeakingChanged find
// both in agreement.
void SpeechManager::setSpeaking(bool speaking) {
    if (m_isSpeaking == speaking)
        return;
    m_isSpeaking = speaking;
    m_characters.setSpeaking(speaking);
    Q_EMIT isSpeakingChanged();
}

void SpeechManager::setPreparingVoice(bool preparing) {
    if (m_isPreparingVoice == preparing)
        return;
    m_isPreparingVoice = preparing;
    Q_EMIT isPreparingVoiceChanged();
}

void SpeechManager::setVoiceStatus(const QString &status) {
    if (m_voiceStatus == status)
        return;
    m_voiceStatus = status;
    Q_EMIT voiceStatusChanged();
}

void SpeechManager::setVoiceNotice(const QString &notice) {
    if (m_voiceNotice == notice)
        return;
    m_voiceNotice = notice;
    Q_EMIT voiceNoticeChanged();
}

// Takes effect at the next speak(); a line already being spoken is not stopped.
void SpeechManager::setVoiceEnabled(bool enabled) {
    if (m_voiceEnabled == enabled)
        return;
    m_voiceEnabled = enabled;
    Q_EMIT voiceEnabledChanged();
}

// Leaves m_lastSpokenAt alone, so after an outside call the repeat check compares the new text
// against the time of the last spoken line.
void SpeechManager::setLastSpokenText(const QString &text) {
    if (m_lastSpokenText == text)
        return;
    m_lastSpokenText = text;
    Q_EMIT lastSpokenTextChanged();
}

// Stored as given; the limits are applied where the rate is used, in makePlayer() and
// speakWithSystemVoice().
void SpeechManager::setSpeechRate(double rate) {
    if (m_speechRate == rate)
        return;
    m_speechRate = rate;
    Q_EMIT speechRateChanged();
}

void SpeechManager::setBargeInEnabled(bool enabled) {
    if (m_bargeInEnabled == enabled)
        return;
    m_bargeInEnabled = enabled;
    Q_EMIT bargeInEnabledChanged();
}

void SpeechManager::setSilenceSeconds(double seconds) {
    if (m_silenceSeconds == seconds)
        return;
    m_silenceSeconds = seconds;
    Q_EMIT silenceSecondsChanged();
}

QString SpeechManager::backupEdgeVoice() const {
    const QString id = m_characters.selectedID();
    return UserDefaults::edgeVoice(id).value_or(NaliaCharacter::byID(id).edgeVoice);
}

// Saved under the selected character's id, so the choice does not carry over to other characters.
// Unlike the setters above, it signals even when the value is the same.
void SpeechManager::setBackupEdgeVoice(const QString &voice) {
    UserDefaults::setEdgeVoice(m_characters.selectedID(), voice);
    Q_EMIT backupEdgeVoiceChanged();
}
