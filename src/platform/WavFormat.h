#pragma once

#include <QByteArray>

// The RIFF/WAVE container of 16-bit PCM.
namespace WavFormat {

// A complete WAV file around 16-bit PCM interleaved by channel: the 44-byte header (integer
// PCM, little-endian fields) followed by the samples unchanged. Empty when a header field
// could not hold its value (no channels or rate, too many channels, a rate or size too large).
QByteArray fromPCM16(const QByteArray &pcm, int sampleRate, int channels);

// Whether the bytes are a RIFF/WAVE file with a "fmt " chunk and a "data" chunk whose header
// lies inside the bytes.
bool isWave(const QByteArray &bytes);

} // namespace WavFormat
