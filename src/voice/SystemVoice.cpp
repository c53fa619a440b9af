/*
 * Turns text into speech by handing it to an engine on a worker thread and playing the returned
 * samples through a clip player. speak() gives each request a ticket, which travels to the engine
 * and back to play(), where a result for any other ticket is dropped. m_current holds the live
 * ticket, with 0 for silence. Finishing, failing and cancelling all go through end(), which clears
 * that state before it emits the signal.
 */
#include "voice/SystemVoice.h"

#include "platform/ClipPlayer.h"
#include "platform/WavFormat.h"

SystemVoice::SystemVoice(QObject *parent)
    : QObject(parent)
    , m_engine(new EspeakEngine) {
    m_thread.setObjectName(QStringLiteral("espeak-ng"));
    m_engine->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_engine, &QObject::deleteLater);
    connect(m_engine, &EspeakEngine::synthesized, this, &SystemVoice::play);
    m_thread.start();
    m_wordTimer.setInterval(10);
    m_wordTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_wordTimer, &QTimer::timeout, this, &SystemVoice::announceWords);
}

SystemVoice::~SystemVoice() {
    // Cancelling first lets a running synthesis give way to the quit request; the wait is needed
    // because a QThread must not be destroyed while running.
    m_engine->cancelRunning();
    m_thread.quit();
    m_thread.wait();
}

QList<EspeakVoiceInfo> SystemVoice::installedVoices() {
    QList<EspeakVoiceInfo> voices;
    // Blocks the caller until the engine's thread gets to the request, so a synthesis in progress
    // delays it. Calling this from that thread would deadlock.
    QMetaObject::invokeMethod(m_engine, &EspeakEngine::voices, Qt::BlockingQueuedConnection,
                              &voices);
    return voices;
}

QList<EspeakVoiceInfo> SystemVoice::installedVariants() {
    QList<EspeakVoiceInfo> variants;
    QMetaObject::invokeMethod(m_engine, &EspeakEngine::variants, Qt::BlockingQueuedConnection,
                              &variants);
    return variants;
}

int SystemVoice::speak(const QString &text, const QString &voice, int wordsPerMinute,
                       float volume) {
    stop();
    m_current = m_nextTicket++;
    m_volume = volume;
    const int ticket = m_current;
    // Read after stop(), so the request carries the generation in force once the previous
    // utterance has been cancelled.
    const int generation = m_engine->generation();
    QMetaObject::invokeMethod(
        m_engine, [engine = m_engine, ticket, text, voice, wordsPerMinute, generation] {
            engine->synthesize(ticket, text, voice, wordsPerMinute, generation);
        });
    return ticket;
}

void SystemVoice::stop() {
    if (!m_current)
        return;
    m_engine->cancelRunning();
    end(m_current, &SystemVoice::didCancel);
}

void SystemVoice::play(int ticket, const SynthesizedSpeech &speech) {
    if (ticket != m_current)
        return;
    auto player = std::make_unique<ClipPlayer>();
    // Empty or unloadable audio ends as finished, not failed.
    if (speech.pcm.isEmpty() ||
        !player->load(WavFormat::fromPCM16(speech.pcm, speech.sampleRate, 1))) {
        end(ticket, &SystemVoice::didFinish);
        return;
    }
    player->setVolume(m_volume);
    connect(player.get(), &ClipPlayer::finished, this,
            [this, ticket] { end(ticket, &SystemVoice::didFinish); });
    connect(player.get(), &ClipPlayer::failed, this,
            [this, ticket] { end(ticket, &SystemVoice::didFail); });
    m_player = std::move(player);
    m_words = speech.words;
    m_sampleRate = speech.sampleRate;
    if (!m_player->play()) {
        end(ticket, &SystemVoice::didFail);
        return;
    }
    announceWords();
    m_wordTimer.start();
}

void SystemVoice::announceWords() {
    if (!m_player)
        return;
    const qint64 heard = qint64(m_player->position() * m_sampleRate);
    // One tick may announce several words. At 22050 Hz, half a second of playback covers words up
    // to sample 11025.
    while (!m_words.isEmpty() && m_words.constFirst().sample <= heard)
        Q_EMIT willSpeakWord(m_current, m_words.takeFirst().text);
}

void SystemVoice::end(int utterance, void (SystemVoice::*signal)(int)) {
    if (utterance != m_current)
        return;
    // Cleared before the signal, so a receiver may call speak() at once, and a second ending for
    // the same ticket does nothing.
    m_current = 0;
    m_wordTimer.stop();
    m_words.clear();
    // Not deleted at once: this may run inside the player's own signal.
    if (m_player) {
        m_player->stop();
        m_player.release()->deleteLater();
    }
    Q_EMIT(this->*signal)(utterance);
}
