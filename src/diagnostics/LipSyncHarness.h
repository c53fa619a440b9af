#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <chrono>
#include <functional>

class CharacterArt;
class CharacterStore;
class SpeechManager;

// The body of the --lipsynctest mode: drives the running speech manager through every path
// that moves the companion's mouth (a cloud-voice WAV with its level envelope, the same WAV with
// a dead level meter, the online and offline backup voices, the system voice, and a new reply
// that cuts in while the system voice speaks), samples the mouth frame during each, surveys
// which pictures can show a talking mouth, checks the timed expression hold and the talking
// substitute of the character store, and writes one plain-text report.
//
// It changes what it drives and leaves it so: the speech manager stays muted and the default
// character ends up selected. The test audio is spoken by espeak-ng into the user's cache
// folder, where the next run overwrites it.
class LipSyncHarness {
public:
    struct Options {
        // The pause before anything is measured, for the audio output to settle.
        std::chrono::milliseconds settle{2500};
        // How long a case waits for speech to start.
        double waitLimitSeconds = 25.0;
        // The longest recording of one case.
        double maxSeconds = 14.0;
        // The speech tool that makes the test WAV, and how long it may take.
        QString speechTool = QStringLiteral("espeak-ng");
        std::chrono::milliseconds speechToolLimit{30000};
    };

    static const QString testSentence;

    LipSyncHarness(SpeechManager &speech, CharacterStore &characters, CharacterArt &art,
                   Options options);

    // Calls `start`, waits for speech to begin, then records the mouth frame every 33 ms while
    // speech lasts, up to `maxSeconds`; adds one line to debug(). Empty when speech never
    // began.
    QCoro::Task<QList<int>> sample(double maxSeconds, std::function<void()> start);

    // The whole run; the report's text.
    QCoro::Task<QString> report();
    // The whole run, its report written atomically to `out` (a report that cannot be written
    // is dropped).
    QCoro::Task<> run(QString out);

    // One line per sampling, in order.
    const QString &debug() const { return m_debug; }

private:
    struct Case {
        QString name;
        std::function<void()> start;
        bool backupVoice = false; // the report names the engine that spoke
    };

    QList<Case> cases(const QByteArray &wav);
    void speakBackup(const QString &engine);
    QCoro::Task<QByteArray> testWAV();
    QString debugLine(double waited) const;
    QString caseLines(const Case &spoken, const QList<int> &recording, bool withStuckGuard) const;
    QCoro::Task<QString> expressionHold();
    QString talkingSubstituteOfLeo();
    void cleanUp();

    SpeechManager &m_speech;
    CharacterStore &m_characters;
    CharacterArt &m_art;
    Options m_options;
    QString m_debug;
};
