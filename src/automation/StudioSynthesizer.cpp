#include "automation/StudioSynthesizer.h"

#include "voice/GeminiTTSService.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace StudioSynthesizer {

namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;

struct StereoSum {
    double left = 0;
    double right = 0;
};

// The chord pad and the bass at time t, u seconds into the chord's segment.
StereoSum chordAt(const QList<double> &chord, double t, double u) {
    StereoSum sum;
    if (chord.isEmpty())
        return sum;
    const qsizetype notes = chord.size();
    const double e2 = std::exp(-0.8 * u);
    const double e3 = std::exp(-2.2 * u);
    for (qsizetype k = 0; k < notes; ++k) {
        const double detune = k % 2 == 0 ? 1.0018 : 0.9982;
        const double omega = twoPi * chord[k] * detune;
        const double value = (std::sin(omega * t) + 0.28 * e2 * std::sin(2 * omega * t) +
                              0.08 * e3 * std::sin(3 * omega * t)) /
                             double(notes);
        const double position = double(k) / double(std::max<qsizetype>(notes - 1, 1));
        sum.left += (1 - 0.45 * position) * value;
        sum.right += (0.55 + 0.45 * position) * value;
    }
    const double bass =
        0.26 * std::sin(twoPi * (chord.first() / 2) * t) * (0.85 + 0.15 * std::cos(twoPi * t));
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

} // namespace

QByteArray synthesizeStudioLoop(const StudioTrack &track) {
    const qsizetype chords = track.freqs.size();
    const int segmentFrames = chords > 0 ? int(loopFrames / chords) : loopFrames;
    const double segmentSeconds = double(segmentFrames) / sampleRate;
    static const QList<double> silence;

    QByteArray pcm(qsizetype(loopFrames) * channels * 2, Qt::Uninitialized);
    char *out = pcm.data();
    quint64 noiseState = 11400714819323198485ull;
    for (int n = 0; n < loopFrames; ++n) {
        const double t = double(n) / sampleRate;
        const int segment = n / segmentFrames;
        const auto &chord =
            chords > 0 ? track.freqs[std::min<qsizetype>(segment, chords - 1)] : silence;
        const double u = double(n - segment * segmentFrames) / sampleRate;

        const double swell = std::sin(twoPi * track.tempo * t);
        const StereoSum sum = chordAt(chord, t, u);
        const double envelope =
            std::min(u / 0.35, 1.0) * std::min((segmentSeconds - u) / 0.45, 1.0);
        const double loudness = (0.78 + 0.22 * swell) * envelope;

        noiseState = noiseState * 6364136223846793005ull + 1442695040888963407ull;
        const double noise = double(qint64(noiseState)) / 9223372036854775808.0 * 0.004;

        appendSample(out, toSample(noise + 0.55 * loudness * sum.left));
        appendSample(out, toSample(0.55 * loudness * sum.right - noise));
    }
    return GeminiTTSService::wavFromPCM16(pcm, sampleRate, channels);
}

} // namespace StudioSynthesizer
