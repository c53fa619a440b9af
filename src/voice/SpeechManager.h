#pragma once

#include "core/NaliaEmotion.h"
#include "voice/LipSync.h"
#include "voice/SpeechDiagnostics.h"
#include "voice/VoiceListener.h"
#include "voice/VoiceRanking.h"

#include <QCoroTask>

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class BackupVoiceTools;
class CharacterStore;
class ClipPlayer;
class NaliaConfigStore;
class QAudioDevice;
class SpeechListening;
class SystemVoice;
class UtteranceTranscriber;

// The companion's voice: speaks replies through a chain of engines (Gemini speech with its
// cache and cooldowns, the backup neural voice tools, the system voice), moves the mouth while
// it speaks, and listens to the microphone (push-to-talk, wake word, live mode) through its
// listener. One instance, owned by the controller; everything runs on the main thread.
//
// Every start and every stop of speech adds one to `speechToken`; an asynchronous result
// (cloud request, backup tool, watchdog, end of silent talking) acts only while the token still
// has the value it had when the work began.
class SpeechManager : public QObject, private SpeechDiagnostics {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The speech manager belongs to the controller")

    // Output.
    Q_PROPERTY(bool isSpeaking READ isSpeaking NOTIFY isSpeakingChanged)
    Q_PROPERTY(bool isPreparingVoice READ isPreparingVoice NOTIFY isPreparingVoiceChanged)
    Q_PROPERTY(bool voiceEnabled READ voiceEnabled WRITE setVoiceEnabled NOTIFY voiceEnabledChanged)
    Q_PROPERTY(QString voiceStatus READ voiceStatus NOTIFY voiceStatusChanged)
    // Why the cloud voice did not speak; empty when there is no notice.
    Q_PROPERTY(QString voiceNotice READ voiceNotice NOTIFY voiceNoticeChanged)
    // The system voice this companion speaks with: the best installed one, in the variant the
    // selected character calls for.
    Q_PROPERTY(
        QString selectedVoiceIdentifier READ selectedVoiceIdentifier NOTIFY systemVoiceChanged)
    Q_PROPERTY(QString systemVoiceName READ systemVoiceName NOTIFY systemVoiceChanged)
    Q_PROPERTY(QString backupEdgeVoice READ backupEdgeVoice WRITE setBackupEdgeVoice NOTIFY
                   backupEdgeVoiceChanged)
    Q_PROPERTY(QString lastSpokenText READ lastSpokenText WRITE setLastSpokenText NOTIFY
                   lastSpokenTextChanged)
    Q_PROPERTY(int speechToken READ speechToken NOTIFY speechTokenChanged)

    // Mouth, for the stage.
    Q_PROPERTY(double mouthOpenness READ mouthOpenness NOTIFY mouthOpennessChanged)
    Q_PROPERTY(double mouthWidthFactor READ mouthWidthFactor NOTIFY mouthWidthFactorChanged)
    Q_PROPERTY(int mouthFrame READ mouthFrame NOTIFY mouthFrameChanged)

    // Settings the controller copies in from the user's settings.
    Q_PROPERTY(double speechRate READ speechRate WRITE setSpeechRate NOTIFY speechRateChanged)
    Q_PROPERTY(bool bargeInEnabled READ bargeInEnabled WRITE setBargeInEnabled NOTIFY
                   bargeInEnabledChanged)
    Q_PROPERTY(double silenceSeconds READ silenceSeconds WRITE setSilenceSeconds NOTIFY
                   silenceSecondsChanged)

    // Listening (push-to-talk, wake word, live mode) and what it shows.
    Q_PROPERTY(VoiceListener *listener READ listener CONSTANT)

public:
    // Durations the engine waits for; tests shorten them.
    struct Timings {
        double repeatWindowSeconds = 2.0;
        double stallSeconds = 1.2;
        double silentSecondsPerCharacter = 0.048;
        double silentMinSeconds = 1.8;
        double silentMaxSeconds = 7.5;
        int cloudBudgetMs = 45'000;
        int edgeToolLimitMs = 15'000;
        int kokoroToolLimitMs = 40'000;
    };

    // The online neural voices the backup voice section offers, in the order shown.
    static const QStringList edgeVoices;

    // Over the process-wide character and configuration stores.
    explicit SpeechManager(QObject *parent = nullptr);
    SpeechManager(CharacterStore &characters, NaliaConfigStore &config, QObject *parent = nullptr);
    ~SpeechManager() override;

    void setTimings(const Timings &timings) { m_timings = timings; }
    const Timings &timings() const { return m_timings; }

    // --- Output ---

    // Stops what is being said, cleans the text ("*" and "#" removed, trimmed) and speaks it
    // with the mood's delivery through the engine chain; returns at once. A text without a
    // letter or digit, or the text just spoken again within the repeat window, is not spoken
    // (a repeat leaves the current speech playing). With the voice off the mouth moves silently.
    void speak(const QString &text, NaliaEmotion emotion);
    // Stops every kind of speech at once; safe when silent.
    Q_INVOKABLE void stopSpeaking();
    // Speaks the cleaned text through the backup chain: `forceEngine`, else the stored engine
    // choice, else "auto" (kokoro, then edge); the system voice when those give nothing. A result
    // that finds the token changed is dropped.
    void speakBackup(const QString &text, NaliaEmotion emotion, int token,
                     const std::optional<QString> &forceEngine = std::nullopt);
    // The settings' preview of one backup engine ("edge", "kokoro" or "system").
    Q_INVOKABLE void previewBackup(const QString &engine);
    // Adds one to the speech token (for callers that start speech of their own).
    int advanceSpeechToken();

    // The hooks the diagnostics and tests drive the voice with.
    SpeechDiagnostics &diagnostics() { return *this; }
    const SpeechDiagnostics &diagnostics() const { return *this; }

    bool isSpeaking() const { return m_isSpeaking; }
    bool isPreparingVoice() const { return m_isPreparingVoice; }
    bool voiceEnabled() const { return m_voiceEnabled; }
    void setVoiceEnabled(bool enabled);
    QString voiceStatus() const { return m_voiceStatus; }
    QString voiceNotice() const { return m_voiceNotice; }
    // Hides the notice until the cloud voice fails again (the settings' retry does).
    void clearVoiceNotice() { setVoiceNotice({}); }
    QString selectedVoiceIdentifier() const { return systemVoice().identifier; }
    QString systemVoiceName() const { return systemVoice().name; }
    // The selected character's online neural voice: the stored choice, else its roster voice.
    QString backupEdgeVoice() const;
    void setBackupEdgeVoice(const QString &voice);
    QString lastSpokenText() const { return m_lastSpokenText; }
    void setLastSpokenText(const QString &text);
    QDateTime lastSpokenAt() const { return m_lastSpokenAt; }
    int speechToken() const { return m_speechToken; }

    // The player of the cloud or backup clip now playing; null when none.
    ClipPlayer *audioPlayer() const { return m_audioPlayer.get(); }
    // The system voice; its isSpeaking() tells whether it is talking.
    SystemVoice &synthesizer() const { return *m_synthesizer; }

    double mouthOpenness() const { return m_mouthOpenness; }
    double mouthWidthFactor() const { return m_mouthWidthFactor; }
    int mouthFrame() const { return m_mouthFrame; }
    // Monotonic time (seconds) at which speech last stopped; the live loop's echo tail.
    double speechEndedAt() const { return m_speechEndedAt; }

    double speechRate() const { return m_speechRate; }
    void setSpeechRate(double rate);
    bool bargeInEnabled() const { return m_bargeInEnabled; }
    void setBargeInEnabled(bool enabled);
    double silenceSeconds() const { return m_silenceSeconds; }
    void setSilenceSeconds(double seconds);

    // The default audio output's name; "?" when it cannot be read.
    static QString defaultOutputName();
    // Whether the default output's name says it is headphones (asked anew on every call).
    static bool isWearingHeadphones();
    // The online voice's rate and pitch for a mood.
    static std::pair<QString, QString> prosody(NaliaEmotion emotion);
    // The offline voice for a character id.
    static QString kokoroVoice(const QString &characterID);
    // Loudness envelope of an encoded sound (fps values a second, 0…1, scaled to the clip's
    // 95th percentile); empty when it does not decode.
    static QList<float> envelope(const QByteArray &audio, int fps);

    // --- Listening (push-to-talk, wake word, live mode) ---

    // The listening side with its microphone and recogniser, made at the first call: a
    // companion that never listens starts none of them.
    VoiceListener *listener();
    // Who hears each finished utterance again before it is sent (not owned; null for none).
    void setUtteranceTranscriber(UtteranceTranscriber *transcriber);
    // The JSGF grammar of the sentences the companion acts on, which the recogniser prefers
    // when one of them was clearly said. Read when the listener is made.
    void setCommandGrammar(const QString &jsgf) { m_commandGrammar = jsgf; }
    QString commandGrammar() const { return m_commandGrammar; }

Q_SIGNALS:
    void isSpeakingChanged();
    void isPreparingVoiceChanged();
    void voiceEnabledChanged();
    void voiceStatusChanged();
    void voiceNoticeChanged();
    void systemVoiceChanged();
    void backupEdgeVoiceChanged();
    void lastSpokenTextChanged();
    void speechTokenChanged();
    void mouthOpennessChanged();
    void mouthWidthFactorChanged();
    void mouthFrameChanged();
    void speechRateChanged();
    void bargeInEnabledChanged();
    void silenceSecondsChanged();

private:
    using Tick = void (SpeechManager::*)();

    // Diagnostics.
    void testPlayWAV(const QByteArray &wav, bool deadMeter) override;
    void showStagedVoice(const QString &transcript, double micLevel, int mouthFrame,
                         double mouthOpenness) override;
    bool testMute() const override { return m_testMute; }
    void setTestMute(bool mute) override { m_testMute = mute; }
    QStringList stopLog() const override { return m_stopLog; }
    int stuckResets() const override { return m_stuckResets; }

    // Output chain.
    QCoro::Task<> speakWithCloud(QString text, NaliaEmotion emotion, int token, QString voice,
                                 QStringList models);
    QCoro::Task<> speakWithBackupTools(QString text, NaliaEmotion emotion, int token,
                                       QStringList engines);
    QString cloudNotice(bool quotaExhausted, const std::optional<QDateTime> &resetAt) const;
    std::unique_ptr<ClipPlayer> makePlayer(const QByteArray &audio);
    bool playClip(const QByteArray &audio, QList<float> envelope);
    bool startEnvelopePlayback();
    void dropPlayer();
    void simulateSilentTalking(const QString &text);
    void speakWithSystemVoice(const QString &text, NaliaEmotion emotion);
    struct SystemVoiceChoice {
        QString identifier;
        QString name = QStringLiteral("default");
    };
    // The selected character's voice among the installed ones.
    SystemVoiceChoice systemVoice() const;
    struct InstalledVoices {
        QList<VoiceRanking::Voice> voices;
        QList<VoiceRanking::Voice> variants;
    };
    // Listed at the first need: listing wakes the speech engine, which takes a moment that
    // start-up should not wait for.
    const InstalledVoices &installedVoices() const;
    void systemVoiceEnded(int utterance, const QString &cause);
    void outputDeviceChanged(const QAudioDevice &device);

    // Lip sync.
    void scheduleLipTimer(int intervalMs, Tick tick);
    void startLipSyncLoop();
    void updateEnvelopeTick();
    void updateVisemeTick();
    void updateMouthFrame(bool rounded);
    void stuckGuard(double now);
    // Ends the mouth's loop; while speaking, records `cause` (who stopped it, and why) in the
    // stop log.
    void stopLipSyncLoop(const QString &cause);
    void playerEnded(ClipPlayer *player, bool ok);
    void scheduleStallWatchdog();

    // Published-state writers: each announces a real change only.
    void setSpeaking(bool speaking);
    void setPreparingVoice(bool preparing);
    void setVoiceStatus(const QString &status);
    void setVoiceNotice(const QString &notice);
    void setMouth(double openness, double widthFactor);
    void setMouthFrame(int frame);

    CharacterStore &m_characters;
    NaliaConfigStore &m_config;
    Timings m_timings;

    bool m_isSpeaking = false;
    bool m_isPreparingVoice = false;
    bool m_voiceEnabled = true;
    QString m_voiceStatus;
    QString m_voiceNotice;
    mutable std::optional<InstalledVoices> m_installedVoices;
    QString m_lastSpokenText;
    QDateTime m_lastSpokenAt;
    QString m_lastCleaned;
    int m_speechToken = 0;
    bool m_testMute = false;

    double m_mouthOpenness = 0;
    double m_mouthWidthFactor = 0;
    int m_mouthFrame = 0;
    QStringList m_stopLog;
    int m_stuckResets = 0;
    double m_speechEndedAt = 0;

    double m_speechRate = 1.0;
    bool m_bargeInEnabled = false;
    double m_silenceSeconds = 1.8;

    std::unique_ptr<ClipPlayer> m_audioPlayer;
    std::unique_ptr<SystemVoice> m_synthesizer;
    std::unique_ptr<BackupVoiceTools> m_backupTools;
    // Destroyed to cancel the cloud request under way.
    std::unique_ptr<QObject> m_cloudScope;

    // Lip-sync state.
    QTimer m_lipTimer;
    QList<float> m_envelope;
    LipSync::FrameChooser m_frameChooser;
    bool m_forceSynthetic = false;
    double m_phase = 0;
    double m_lastFrameChange = 0;
    QString m_lastShownBase;
    double m_lastAudibleAt = 0;
    QString m_currentWordCharacters;
    qsizetype m_charIndex = 0;
    int m_currentUtterance = 0; // the system voice's utterance now spoken; 0 none

    // The listening side, made by the first call of listener() (a child object).
    SpeechListening *m_listening = nullptr;
    UtteranceTranscriber *m_transcriber = nullptr;
    QString m_commandGrammar;
};
