#pragma once

#include "voice/EspeakEngine.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QThread>
#include <QTimer>
#include <memory>

class ClipPlayer;

// The system voice: libespeak-ng synthesises on its own worker thread, the clip player plays
// the result, and the words are announced as the playback reaches them. Main thread.
class SystemVoice : public QObject {
    Q_OBJECT
public:
    static constexpr int defaultRate = 175; // words per minute
    static constexpr int maximumRate = 450;

    explicit SystemVoice(QObject *parent = nullptr);
    ~SystemVoice() override;

    // The installed voices, in the engine's order.
    QList<EspeakVoiceInfo> installedVoices();
    // The installed variants ("!v/f3"), which a voice identifier takes after "+".
    QList<EspeakVoiceInfo> installedVariants();

    // Speaks the text and answers the utterance's number; `voice` is a voice identifier (empty:
    // the engine's default). Announces willSpeakWord, then didFinish, or didCancel on stop().
    int speak(const QString &text, const QString &voice, int wordsPerMinute, float volume);
    // Stops at once, not at a word boundary.
    void stop();
    // From speak() until the utterance ends or is stopped.
    bool isSpeaking() const { return m_current != 0; }
    // The player of the utterance now heard; null while synthesising or silent.
    ClipPlayer *player() const { return m_player.get(); }

Q_SIGNALS:
    void willSpeakWord(int utterance, const QString &word);
    void didFinish(int utterance);
    void didCancel(int utterance);
    // The output refused to start or failed while playing.
    void didFail(int utterance);

private:
    void play(int ticket, const SynthesizedSpeech &speech);
    void announceWords();
    void end(int utterance, void (SystemVoice::*signal)(int));

    QThread m_thread;
    EspeakEngine *m_engine; // lives on m_thread
    std::unique_ptr<ClipPlayer> m_player;
    QTimer m_wordTimer;
    QList<SpokenWord> m_words;
    int m_sampleRate = 0;
    float m_volume = 1;
    int m_nextTicket = 1;
    int m_current = 0;
};
