/*
 * Turns text into PCM and word positions with libespeak-ng, which hands over its output through a
 * plain C callback. synthesize() puts a Job on its stack, points runningJob at it and calls the
 * library, which calls collect() repeatedly until the text is done; then the raw word positions
 * are turned into text and the signal is emitted. The generation counter is the one thing other
 * threads touch: raising it makes collect() stop at its next call and keeps an unfinished result
 * from going out.
 */
#include "voice/EspeakEngine.h"

#include <espeak-ng/speak_lib.h>

namespace {

// The synthesis under way on the worker thread; espeak's callback has no other way in.
struct Job {
    // The job borrows the engine to compare its own generation with the current one; both are in
    // use only while synthesize() runs.
    const EspeakEngine *engine = nullptr;
    int generation = 0;
    int sampleRate = 0;
    QByteArray pcm;
    QList<std::pair<qint64, std::pair<int, int>>> words; // sample, (text position, length)
};
// Set only for the duration of espeak_Synth(). It is null at other times, and collect() then tells
// the library to stop.
thread_local Job *runningJob = nullptr;

// Returning 1 ends the synthesis and 0 lets it go on. The samples are valid only during the call,
// so they are copied.
int collect(short *samples, int count, espeak_EVENT *events) {
    Job *job = runningJob;
    if (!job)
        return 1;
    if (job->engine->generation() != job->generation)
        return 1; // cancelled: stop synthesising
    // The library's last call passes null samples. The count is in samples of two bytes each.
    if (samples && count > 0)
        job->pcm.append(reinterpret_cast<const char *>(samples), qsizetype(count) * 2);
    for (espeak_EVENT *event = events; event && event->type != espeakEVENT_LIST_TERMINATED;
         ++event) {
        // espeak gives the time in milliseconds, which becomes a sample index here: 500 ms at
        // 22050 Hz is sample 11025. The product is formed in 64 bits, as in 32 it would overflow
        // after about 97 seconds at that rate.
        if (event->type == espeakEVENT_WORD)
            job->words.append({qint64(event->audio_position) * job->sampleRate / 1000,
                               {event->text_position, event->length}});
    }
    return 0;
}

QString languageTag(const char *languages) {
    // A priority byte, then the language name; the first one is the voice's own.
    if (!languages || !languages[0])
        return {};
    // Skips the priority byte and stops at the name's terminating zero. The part from the first
    // dash on is put in capitals, so "en-us" becomes "en-US", while "variant" has no dash and
    // stays as it is.
    QString tag = QString::fromUtf8(languages + 1);
    const qsizetype dash = tag.indexOf(QLatin1Char('-'));
    if (dash > 0)
        tag = tag.left(dash) + tag.mid(dash).toUpper();
    return tag;
}

// Walks an array that ends with a null pointer and copies the strings, so the result doesn't
// depend on the library's own memory.
QList<EspeakVoiceInfo> voiceList(const espeak_VOICE **voices) {
    QList<EspeakVoiceInfo> list;
    for (const espeak_VOICE **voice = voices; voice && *voice; ++voice) {
        list.append({QString::fromUtf8((*voice)->identifier), QString::fromUtf8((*voice)->name),
                     languageTag((*voice)->languages), (*voice)->gender});
    }
    return list;
}

} // namespace

EspeakEngine::EspeakEngine(QObject *parent)
    : QObject(parent) {
    // Makes the type known to the meta-object system, so that it can be carried by a queued signal
    // to another thread.
    qRegisterMetaType<SynthesizedSpeech>();
}

// Starts the library at the first need, on the calling thread. A failure leaves the rate at or
// below 0, so the next call tries again. The synchronous mode passes the audio to the callback and
// lets espeak_Synth() return only when it is done, which the Job on the stack relies on.
bool EspeakEngine::ensureInitialised() {
    if (m_sampleRate <= 0) {
        m_sampleRate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
        if (m_sampleRate > 0)
            espeak_SetSynthCallback(collect);
    }
    return m_sampleRate > 0;
}

QList<EspeakVoiceInfo> EspeakEngine::voices() {
    return ensureInitialised() ? voiceList(espeak_ListVoices(nullptr)) : QList<EspeakVoiceInfo>{};
}

QList<EspeakVoiceInfo> EspeakEngine::variants() {
    if (!ensureInitialised())
        return {};
    // A voice query with the language "variant" lists the variants, which the plain list leaves
    // out.
    espeak_VOICE variant{};
    variant.languages = "variant";
    return voiceList(espeak_ListVoices(&variant));
}

void EspeakEngine::synthesize(int ticket, const QString &text, const QString &voice,
                              int wordsPerMinute, int generation) {
    // The caller passes the generation it saw when asking. A request that waited in the queue
    // while a cancel came in no longer matches and is dropped before any work.
    if (generation != m_generation || !ensureInitialised())
        return;
    // The voice is part of the library's global state, so an empty name keeps the one set last.
    if (!voice.isEmpty())
        espeak_SetVoiceByName(voice.toUtf8().constData());
    espeak_SetParameter(espeakRATE, wordsPerMinute, 0);
    Job job{this, generation, m_sampleRate, {}, {}};
    runningJob = &job;
    const QByteArray utf8 = text.toUtf8();
    // The size includes the terminating zero of the byte array. Positions are asked for in
    // characters, not bytes.
    espeak_Synth(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                 espeakCHARS_UTF8 | espeakENDPAUSE, nullptr, nullptr);
    // Cleared before the job leaves the stack, so the pointer can't outlive it.
    runningJob = nullptr;
    // A cancelled synthesis has left only part of the audio, so nothing is emitted.
    if (generation != m_generation)
        return;
    // espeak counts characters from 1, as code points.
    const QList<uint> codePoints = text.toUcs4();
    SynthesizedSpeech speech{job.pcm, m_sampleRate, {}};
    for (const auto &[sample, place] : job.words) {
        // In "Hi there" the second word has position 4 and length 5, so it starts at index 3 and
        // gives "there". The clamps keep a position outside the text from reading beyond it; the
        // word is then empty.
        const qsizetype start = std::clamp<qsizetype>(place.first - 1, 0, codePoints.size());
        const qsizetype length = std::clamp<qsizetype>(place.second, 0, codePoints.size() - start);
        const QList<uint> word = codePoints.mid(start, length);
        speech.words.append(
            {sample,
             QString::fromUcs4(reinterpret_cast<const char32_t *>(word.constData()), word.size())});
    }
    Q_EMIT synthesized(ticket, speech);
}
