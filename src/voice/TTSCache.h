#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The cloud voice's clips on disk, one WAV file per voice and text, so that a line spoken once
// is not requested again while it stays among the most recently used.
namespace TTSCache {

// <data folder>/tts, created when missing.
QString dir();
// The file for a voice and a text: the 64-bit FNV-1a hash of voice + "|" + the text lower-cased
// and trimmed, in lower-case hex without leading zeros, + ".wav".
QString url(const QString &text, const QString &voice);
// The cached clip, marked as just used; nothing when there is none. A file that is not a
// playable WAV is a miss and is removed.
std::optional<QByteArray> load(const QString &text, const QString &voice);
// Keeps the clip, replacing the file atomically; only WAV bytes are kept.
bool store(const QString &text, const QString &voice, const QByteArray &wav);
// Removes the least recently used clips beyond `limit`; other files are left alone.
void prune(int limit);

} // namespace TTSCache
