/*
 * Turns a sound name into a complete WAV file held in memory. wav() picks a recipe, the recipe
 * fills a buffer of floats sample by sample, and encodeWav() clamps them to 16 bits behind a
 * 44-byte header. No state outlives a call, and noise starts from a fixed seed, so a name gives
 * the same samples on each call.
 */
#include "SoundSynth.h"

#include <QtEndian>
#include <QtMath>

#include <cstdint>

namespace {

constexpr qreal kRate = SoundSynth::kSampleRate;

QList<float> silence(qreal seconds) {
    return QList<float>(qsizetype(seconds * kRate), 0.0f);
}

// A bell-like tone: inharmonic partials, each with its own decay.
struct Partial {
    qreal frequency;
    qreal amplitude;
    qreal decay; // per second
};

// Adds to what the buffer holds, so chimes can overlap. Time counts from `start`, and a 2 ms ramp
// softens the onset.
void addPartials(QList<float> &out, qsizetype start, const QList<Partial> &partials) {
    for (qsizetype i = start; i < out.size(); ++i) {
        const qreal t = (i - start) / kRate;
        const qreal attack = qMin(1.0, t / 0.002);
        qreal value = 0;
        for (const Partial &p : partials)
            value += p.amplitude * qExp(-p.decay * t) * qSin(2 * M_PI * p.frequency * t);
        out[i] += float(value * attack);
    }
}

// A repeatable noise source, so that every build writes the same bytes.
class Noise {
public:
    float next() {
        m_state = m_state * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly and map to -1 up to just below 1.
        return float(m_state >> 8) / float(1 << 24) * 2.0f - 1.0f;
    }

private:
    std::uint32_t m_state = 0x2545F491u;
};

void fadeOut(QList<float> &samples, qreal seconds) {
    const qsizetype n = qMin(samples.size(), qsizetype(seconds * kRate));
    // Runs backwards from the last sample, which becomes 0. With n = 441 the factor rises to
    // 440/441, and n = 0 skips the division.
    for (qsizetype i = 0; i < n; ++i)
        samples[samples.size() - 1 - i] *= float(i) / n;
}

} // namespace

QList<QString> SoundSynth::names() {
    return {"Pop", "Tink", "Glass", "Purr"};
}

QByteArray SoundSynth::wav(const QString &name) {
    if (name == "Pop")
        return encodeWav(pop());
    if (name == "Tink")
        return encodeWav(tink());
    if (name == "Glass")
        return encodeWav(glass());
    if (name == "Purr")
        return encodeWav(purr());
    return {};
}

QList<float> SoundSynth::pop() {
    // A bubble bursting: a sine whose pitch drops fast, with a click of noise at the start.
    QList<float> out = silence(0.14);
    Noise noise;
    qreal phase = 0;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const qreal t = i / kRate;
        const qreal frequency = 260 + 900 * qExp(-t * 45);
        // The phase is summed step by step because the pitch moves, from 1160 Hz towards 260 Hz;
        // sin(2πft) with a changing f would sweep wrongly.
        phase += 2 * M_PI * frequency / kRate;
        const qreal body = qSin(phase) * qExp(-t * 32) * qMin(1.0, t / 0.0015);
        const qreal click = noise.next() * qExp(-t * 600) * 0.25;
        out[i] = float(0.8 * body + click);
    }
    fadeOut(out, 0.01);
    return out;
}

QList<float> SoundSynth::tink() {
    QList<float> out = silence(0.32);
    addPartials(out, 0, {{2637, 0.45, 16}, {5280, 0.22, 24}, {7910, 0.12, 40}, {3960, 0.08, 30}});
    fadeOut(out, 0.02);
    return out;
}

QList<float> SoundSynth::glass() {
    // Two glassy chimes a fifth apart, the second slightly after the first.
    QList<float> out = silence(0.9);
    addPartials(out, 0, {{1318.5, 0.32, 5}, {3638, 0.12, 9}, {7110, 0.05, 14}});
    // The second chime starts 0.07 s in, about sample 3087, over the ringing first.
    addPartials(out, qsizetype(0.07 * kRate), {{1975.5, 0.26, 6}, {5452, 0.09, 11}});
    fadeOut(out, 0.05);
    return out;
}

QList<float> SoundSynth::purr() {
    // Low filtered noise pulsing about 26 times a second, swelling and fading.
    QList<float> out = silence(0.7);
    Noise noise;
    qreal low = 0;
    qreal lower = 0;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const qreal t = i / kRate;
        // Two one-pole low-passes in a row; they shrink the noise, hence the factor 6 below.
        low += 0.04 * (noise.next() - low);
        lower += 0.08 * (low - lower);
        const qreal pulse = qPow(0.5 + 0.5 * qSin(2 * M_PI * 26 * t), 2);
        const qreal hum = qSin(2 * M_PI * 52 * t) * 0.35;
        // Half a sine over the buffer's 0.7 s is near zero at both ends, so no fadeOut() is
        // needed. Change both lengths together.
        const qreal envelope = qSin(M_PI * t / 0.7);
        out[i] = float((lower * 6.0 + hum) * pulse * envelope * 0.7);
    }
    return out;
}

QByteArray SoundSynth::encodeWav(const QList<float> &samples) {
    const auto u32 = [](QByteArray &b, std::uint32_t v) {
        char bytes[4];
        qToLittleEndian(v, bytes);
        b.append(bytes, 4);
    };
    const auto u16 = [](QByteArray &b, std::uint16_t v) {
        char bytes[2];
        qToLittleEndian(v, bytes);
        b.append(bytes, 2);
    };
    const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    QByteArray out;
    out.append("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the data.
    u32(out, 36 + dataBytes);
    out.append("WAVEfmt ");
    u32(out, 16);
    u16(out, 1); // PCM
    u16(out, 1); // mono
    u32(out, kSampleRate);
    u32(out, kSampleRate * 2);
    u16(out, 2);
    u16(out, 16);
    out.append("data");
    u32(out, dataBytes);
    for (float sample : samples) {
        // Clamping comes first, since summed layers may pass 1.0 and overflow the cast. Full scale
        // is 32000, so 0.5 becomes 16000.
        const auto value = std::int16_t(qBound(-1.0f, sample, 1.0f) * 32000.0f);
        u16(out, std::uint16_t(value));
    }
    return out;
}
