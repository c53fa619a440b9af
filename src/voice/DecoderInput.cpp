/*
 * Shortens long silences in the microphone's samples and lays noise under what remains. take()
 * cuts a buffer into frames, measures each with levelOf() and carries the count of silent frames
 * over to the next buffer, so a silence that spans several buffers is still one silence.
 */
#include "voice/DecoderInput.h"

#include <algorithm>
#include <cmath>

// The mean square relative to full scale, in decibels: a steady amplitude of 16 gives about -66.
// The tiny addend keeps the logarithm finite, so exact zeros give -120. The count must be above 0,
// as it is a divisor.
double DecoderInput::levelOf(const qint16 *samples, qsizetype count) {
    double energy = 0;
    for (qsizetype i = 0; i < count; ++i)
        energy += double(samples[i]) * samples[i];
    constexpr double fullScale = 32768.0 * 32768.0;
    return 10.0 * std::log10(energy / double(count) / fullScale + 1e-12);
}

std::vector<qint16> DecoderInput::take(const qint16 *samples, qsizetype count) {
    std::vector<qint16> kept;
    kept.reserve(size_t(count));
    for (qsizetype start = 0; start < count; start += frameSamples) {
        // The last frame may be short: 400 samples split into 160, 160 and 80. A short frame
        // counts as a whole one in the silence count.
        const qsizetype length = std::min(frameSamples, count - start);
        const qint16 *frame = samples + start;
        // Measured on the raw samples, before the hiss is added. One louder frame sets the count
        // back to 0, so the next pause is again kept from its start.
        m_silentFrames = levelOf(frame, length) < silenceLevel ? m_silentFrames + 1 : 0;
        // Frames 1 to 30 of a silence pass and the 31st onwards are dropped, until a louder frame
        // comes.
        if (m_silentFrames > keptSilentFrames)
            continue;
        // Clamped because a loud sample plus hiss can leave the 16-bit range, such as 32760 + 20,
        // and converting a float that doesn't fit is undefined.
        for (qsizetype i = 0; i < length; ++i)
            kept.push_back(
                qint16(std::clamp(float(frame[i]) + m_hiss(m_random), -32768.0f, 32767.0f)));
    }
    return kept;
}
