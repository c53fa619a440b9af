/*
 * Wraps samples in a fixed 44-byte WAV header and recognises WAV data by walking its chunks. Sizes
 * are checked in 64 bits before they are narrowed to header fields, so the writing code can cast
 * without losing anything.
 */
#include "platform/WavFormat.h"

#include <QtEndian>
#include <limits>

namespace WavFormat {

namespace {

void appendLE32(QByteArray &out, quint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void appendLE16(QByteArray &out, quint16 value) {
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

bool fitsHeader(qint64 pcmBytes, qint64 sampleRate, qint64 channels) {
    constexpr qint64 max32 = std::numeric_limits<quint32>::max();
    // Each sample takes two bytes, so 32767 channels give a frame of 65534 bytes, which fits, and
    // 32768 do not. The 36 is the header without its first 8 bytes, which the RIFF size leaves
    // out.
    return sampleRate > 0 && channels > 0 && channels * 2 <= std::numeric_limits<quint16>::max() &&
           sampleRate * channels * 2 <= max32 && pcmBytes + 36 <= max32;
}

} // namespace

QByteArray fromPCM16(const QByteArray &pcm, int sampleRate, int channels) {
    if (!fitsHeader(pcm.size(), sampleRate, channels))
        return {};
    const auto dataSize = quint32(pcm.size());
    QByteArray wav;
    wav.reserve(44 + pcm.size());
    wav.append("RIFF", 4);
    appendLE32(wav, dataSize + 36);
    wav.append("WAVEfmt ", 8);
    appendLE32(wav, 16);
    appendLE16(wav, 1);
    appendLE16(wav, quint16(channels));
    appendLE32(wav, quint32(sampleRate));
    // Bytes per second: 48000 Hz in stereo gives 192000, with 4 bytes per frame in the next field.
    appendLE32(wav, quint32(qint64(sampleRate) * channels * 2));
    appendLE16(wav, quint16(channels * 2));
    appendLE16(wav, 16);
    wav.append("data", 4);
    appendLE32(wav, dataSize);
    wav.append(pcm);
    return wav;
}

bool isWave(const QByteArray &bytes) {
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return false;
    bool format = false;
    qint64 at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const qint64 size = qFromLittleEndian<quint32>(bytes.constData() + at + 4);
        if (id == "fmt ")
            format = true;
        else if (id == "data")
            return format;
        // Chunks of odd size are followed by a padding byte: size 5 moves on by 14. In 64 bits a
        // huge size ends the loop instead of wrapping round.
        at += 8 + size + (size & 1);
    }
    return false;
}

} // namespace WavFormat
