#pragma once

#include <QByteArray>

// The cloud voice. For now only its WAV wrapper, which the studio synthesiser shares.
class GeminiTTSService {
public:
    // A complete WAV file around 16-bit PCM interleaved by channel: the 44-byte RIFF/WAVE
    // header (integer PCM, little-endian fields) followed by the samples unchanged.
    static QByteArray wavFromPCM16(const QByteArray &pcm, int sampleRate, int channels);
};
