#include "automation/StudioSynthesizer.h"

#include "platform/WavFormat.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <thread>
#include <vector>

namespace StudioSynthesizer {

namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;
constexpr quint64 noiseSeed = 11400714819323198485ull;
constexpr quint64 noiseMultiplier = 6364136223846793005ull;
constexpr quint64 noiseIncrement = 1442695040888963407ull;

struct StereoSum {
    double left = 0;
    double right = 0;
};

// One note of a chord, with everything about it that does not change from frame to frame.
struct Voice {
    double omega;
    double omega2;
    double omega3;
    double leftGain;
    double rightGain;
};

// A chord ready to sound: its voices, and its bass an octave below its first note.
struct Chord {
    QList<Voice> voices;
    double count = 0;
    double bassOmega = 0;
};

Chord prepared(const QList<double> &notes) {
    Chord chord;
    const qsizetype count = notes.size();
    for (qsizetype k = 0; k < count; ++k) {
        const double detune = k % 2 == 0 ? 1.0018 : 0.9982;
        const double omega = twoPi * notes[k] * detune;
        const double position = double(k) / double(std::max<qsizetype>(count - 1, 1));
        chord.voices.append(
            {omega, 2 * omega, 3 * omega, 1 - 0.45 * position, 0.55 + 0.45 * position});
    }
    chord.count = double(count);
    if (count > 0)
        chord.bassOmega = twoPi * (notes.first() / 2);
    return chord;
}

// The chord pad and the bass at time t, u seconds into the chord's segment.
StereoSum chordAt(const Chord &chord, double t, double u) {
    StereoSum sum;
    if (chord.voices.isEmpty())
        return sum;
    const double e2 = std::exp(-0.8 * u);
    const double e3 = std::exp(-2.2 * u);
    for (const Voice &voice : chord.voices) {
        const double value = (std::sin(voice.omega * t) + 0.28 * e2 * std::sin(voice.omega2 * t) +
                              0.08 * e3 * std::sin(voice.omega3 * t)) /
                             chord.count;
        sum.left += voice.leftGain * value;
        sum.right += voice.rightGain * value;
    }
    const double bass = 0.26 * std::sin(chord.bassOmega * t) * (0.85 + 0.15 * std::cos(twoPi * t));
    sum.left += bass;
    sum.right += bass;
    return sum;
}

qint16 toSample(double x) {
    const double limited = x < 0.92 ? std::max(x, -0.92) : 0.92;
    return qint16(limited * 32767);
}

void appendSample(char *&out, qint16 sample) {
    qToLittleEndian(sample, out);
    out += 2;
}

// The noise generator's state after `steps` steps from the seed, found in log(steps) work, so
// that every part of the loop can start its noise where the part before it left off.
quint64 noiseStateAfter(quint64 steps) {
    quint64 multiplier = 1; // the steps taken so far, as one step x -> multiplier x + increment
    quint64 increment = 0;
    quint64 stepMultiplier = noiseMultiplier; // 2^bit steps as one
    quint64 stepIncrement = noiseIncrement;
    for (; steps > 0; steps >>= 1) {
        if (steps & 1) {
            multiplier *= stepMultiplier;
            increment = increment * stepMultiplier + stepIncrement;
        }
        stepIncrement = stepIncrement * stepMultiplier + stepIncrement;
        stepMultiplier *= stepMultiplier;
    }
    return multiplier * noiseSeed + increment;
}

struct Loop {
    const StudioTrack &track;
    QList<Chord> chords;
    int segmentFrames;
    double segmentSeconds;
    double swellOmega;

    explicit Loop(const StudioTrack &track)
        : track(track)
        , segmentFrames(track.freqs.isEmpty() ? loopFrames : int(loopFrames / track.freqs.size()))
        , segmentSeconds(double(segmentFrames) / sampleRate)
        , swellOmega(twoPi * track.tempo) {
        for (const QList<double> &notes : track.freqs)
            chords.append(prepared(notes));
        if (chords.isEmpty())
            chords.append(Chord{});
    }

    // Frames [first, last) into `out`, which is where frame `first` goes.
    void render(int first, int last, char *out) const {
        quint64 noiseState = noiseStateAfter(quint64(first));
        for (int n = first; n < last; ++n) {
            const double t = double(n) / sampleRate;
            const int segment = n / segmentFrames;
            const Chord &chord = chords[std::min<qsizetype>(segment, chords.size() - 1)];
            const double u = double(n - segment * segmentFrames) / sampleRate;

            const double swell = std::sin(swellOmega * t);
            const StereoSum sum = chordAt(chord, t, u);
            const double envelope =
                std::min(u / 0.35, 1.0) * std::min((segmentSeconds - u) / 0.45, 1.0);
            const double loudness = (0.78 + 0.22 * swell) * envelope;

            noiseState = noiseState * noiseMultiplier + noiseIncrement;
            const double noise = double(qint64(noiseState)) / 9223372036854775808.0 * 0.004;

            appendSample(out, toSample(noise + 0.55 * loudness * sum.left));
            appendSample(out, toSample(0.55 * loudness * sum.right - noise));
        }
    }
};

} // namespace

QByteArray synthesizeStudioLoop(const StudioTrack &track) {
    const Loop loop(track);
    QByteArray pcm(qsizetype(loopFrames) * channels * 2, Qt::Uninitialized);
    // Every frame depends only on its own time and the noise state, so parts of the loop render
    // side by side, each on a thread of its own, into their own stretch of the buffer.
    const int parts = int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    const auto boundary = [parts](int part) { return int(qint64(loopFrames) * part / parts); };
    char *const frames = pcm.data();
    const auto renderPart = [&loop, &boundary, frames](int part) {
        loop.render(boundary(part), boundary(part + 1),
                    frames + qsizetype(boundary(part)) * channels * 2);
    };
    std::vector<std::jthread> renderers;
    for (int part = 1; part < parts; ++part)
        renderers.emplace_back(renderPart, part);
    renderPart(0);
    renderers.clear(); // waits for the other parts
    return WavFormat::fromPCM16(pcm, sampleRate, channels);
}

} // namespace StudioSynthesizer
