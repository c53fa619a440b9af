#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <atomic>

// One word of a synthesised utterance: where its audio starts and what it says.
struct SpokenWord {
    qint64 sample = 0;
    QString text;
};

// What libespeak-ng made of one text: mono 16-bit PCM at `sampleRate`, and its words.
struct SynthesizedSpeech {
    QByteArray pcm;
    int sampleRate = 0;
    QList<SpokenWord> words;
};

// An installed espeak-ng voice.
struct EspeakVoiceInfo {
    QString identifier; // the voice file, e.g. "gmw/en-US"
    QString name;       // e.g. "English (America)"
    QString language;   // e.g. "en-US"; "variant" for a variant
    int gender = 0;     // espeak's: 0 unknown, 1 male, 2 female
};

// libespeak-ng keeps global state, so the program uses it from one worker thread only: this
// object lives on that thread. Requests come in as queued calls; results go out as signals.
class EspeakEngine : public QObject {
    Q_OBJECT
public:
    explicit EspeakEngine(QObject *parent = nullptr);

    // Makes the engine drop the synthesis under way (from any thread).
    void cancelRunning() { ++m_generation; }
    int generation() const { return m_generation; }

    Q_INVOKABLE QList<EspeakVoiceInfo> voices();
    // The variants a voice can be spoken through ("!v/f3"), named after "+" in a voice name.
    Q_INVOKABLE QList<EspeakVoiceInfo> variants();
    // Emits synthesized() with `ticket`, unless a cancel came in meanwhile.
    Q_INVOKABLE void synthesize(int ticket, const QString &text, const QString &voice,
                                int wordsPerMinute, int generation);

Q_SIGNALS:
    void synthesized(int ticket, const SynthesizedSpeech &speech);

private:
    bool ensureInitialised();

    std::atomic<int> m_generation{0};
    int m_sampleRate = 0;
};
