#pragma once

#include <QtGlobal>
#include <random>
#include <vector>

// The microphone's audio as the decoder is to hear it. The decoder normalises what it hears by
// the running mean of everything before, so seconds of silence drag that mean far from speech
// and it then mishears the next words; how long the silence lasted would decide what is heard.
// So only the start of a long silence is kept. A virtual or muted microphone gives exact zeros,
// which no room does: a faint steady hiss is laid under everything, so silence is always alike.
class DecoderInput {
public:
    // Frames quieter than this (dBFS) are silence; a real room's hiss is quieter still.
    static constexpr double silenceLevel = -55.0;
    // How much of a silence is kept, in 10 ms frames: the pauses within a sentence.
    static constexpr int keptSilentFrames = 30;
    // The hiss, about -66 dBFS: well under speech, over the exact zeros of a silent input.
    static constexpr float hissDeviation = 16.0f;
    static constexpr qsizetype frameSamples = 160;

    // The level of the samples in dBFS.
    static double levelOf(const qint16 *samples, qsizetype count);

    // The samples to decode of the next buffer, in order: all of it but the rest of a silence.
    std::vector<qint16> take(const qint16 *samples, qsizetype count);
    // A new utterance starts: a silence before it is a silence of its own.
    void restart() { m_silentFrames = 0; }

private:
    std::minstd_rand m_random{1};
    std::normal_distribution<float> m_hiss{0.0f, hissDeviation};
    int m_silentFrames = 0;
};
