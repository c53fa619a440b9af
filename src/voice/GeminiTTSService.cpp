#include "voice/GeminiTTSService.h"

#include <QtEndian>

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

} // namespace

QByteArray GeminiTTSService::wavFromPCM16(const QByteArray &pcm, int sampleRate, int channels) {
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
    appendLE32(wav, quint32(sampleRate * channels * 2));
    appendLE16(wav, quint16(channels * 2));
    appendLE16(wav, 16);
    wav.append("data", 4);
    appendLE32(wav, dataSize);
    wav.append(pcm);
    return wav;
}
