/*
 * Turns a loudness envelope, a phase or a letter into mouth values, and openness over time into
 * one of four frames. The free functions keep no state but the clock, which starts at the first
 * call of mediaTime. FrameChooser carries its frame, hold time and opening count from one update
 * to the next.
 */
#include "voice/LipSync.h"

#include <QElapsedTimer>
#include <QString>
#include <cmath>

namespace LipSync {

double mediaTime() {
    static const QElapsedTimer clock = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return double(clock.nsecsElapsed()) / 1e9;
}

float envelopeTarget(const QList<float> &envelope, double position) {
    const double index = std::floor((position + 0.03) * 60);
    // Checked while still a double, since casting NaN or an outsize value to an integer is
    // undefined. Position 1.0 gives floor(61.8), entry 61.
    if (!std::isfinite(index) || index < 0 || index >= double(envelope.size()))
        return 0;
    return envelope.at(qsizetype(index));
}

double syntheticOpenness(double phase) {
    // Stays between 0.05 and 0.9; the sine's negative half is cut to 0, which leaves pauses.
    return std::max(std::sin(phase * 1.6), 0.0) * (std::abs(std::cos(phase * 0.5)) * 0.3 + 0.7) *
               0.85 +
           0.05;
}

LetterShape letterShape(QChar letter) {
    static const struct {
        QLatin1String letters;
        LetterShape shape;
    } table[] = {
        {QLatin1String("ao"), {0.88, 0.25}},  {QLatin1String("eiy"), {0.62, 0.85}},
        {QLatin1String("uwq"), {0.55, -0.5}}, {QLatin1String("mbp"), {0.06, 0.1}},
        {QLatin1String("fv"), {0.22, 0.4}},   {QLatin1String("sztcdkgrln"), {0.42, 0.35}},
        {QLatin1String(" .,!?"), {0.08, 0}},
    };
    for (const auto &row : table) {
        if (row.letters.contains(letter))
            return row.shape;
    }
    return {0.45, 0.2};
}

bool FrameChooser::update(bool speaking, double openness, bool rounded, double now) {
    if (now < m_holdUntil)
        return false;
    const int next = target(speaking, openness, rounded);
    if (next != m_frame) {
        m_frame = next;
        m_holdUntil = now + 0.065;
    }
    return true;
}

int FrameChooser::target(bool speaking, double openness, bool rounded) {
    const int frame = m_frame;
    if (!speaking)
        return 0;
    if (openness >= 0.4) {
        if (frame >= 2)
            return frame;
        // Counted only when coming from frame 0 or 1, rounded or not: openings 3, 7 and 11 take
        // frame 3.
        ++m_syllables;
        return rounded || m_syllables % 4 == 3 ? 3 : 2;
    }
    if (openness >= 0.13)
        return frame >= 2 && openness > 0.34 ? frame : 1;
    return frame == 1 && openness > 0.08 ? 1 : 0;
}

} // namespace LipSync
