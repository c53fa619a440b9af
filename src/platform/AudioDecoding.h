#pragma once

#include <QByteArray>
#include <optional>

// Sound files in memory (WAV, MP3, OGG, FLAC… whatever libsndfile reads) to 16-bit PCM.
namespace AudioDecoding {

struct DecodedClip {
    QByteArray pcm; // 16-bit little-endian samples, interleaved by channel
    int sampleRate = 0;
    int channels = 0;
};

// Nothing when the bytes are no sound file libsndfile can read.
std::optional<DecodedClip> decode(const QByteArray &encoded);

} // namespace AudioDecoding
