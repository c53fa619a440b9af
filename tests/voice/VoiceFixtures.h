#pragma once

#include "support/FakeHttpServer.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

// Sounds, cloud replies and recorders shared by the voice tests.
namespace VoiceFixtures {

// 16-bit mono PCM: a 440 Hz tone of `amplitude` (0…32767) for `seconds`.
QByteArray tonePCM(double seconds, int sampleRate, int amplitude = 12000);
QByteArray toneWAV(double seconds, int sampleRate = 24000, int amplitude = 12000);
// Alternating tone and silence, `period` seconds each, starting with the tone.
QByteArray burstsWAV(double seconds, double period, int sampleRate = 24000);

// A cloud speech reply carrying `audio` as inline data of `mimeType`.
FakeHttpResponse speechReply(const QByteArray &audio,
                             const QString &mimeType = "audio/L16;codec=pcm;rate=24000");
FakeHttpResponse serviceError(int status, const QString &message, const QString &retryDelay = {});
QString speechPath(const QString &model);

// Installs a fake interpreter as the backup voices' python3. It records every call's
// arguments and, per engine ("kokoro", "edge"), does what the mode says: "ok" writes a
// playable WAV to the output path, "small" writes 800 bytes, "hang" never ends, "fail" exits 1.
class FakeVoiceTools {
public:
    FakeVoiceTools();
    void setMode(const QString &engine, const QString &mode);
    // The arguments of every call so far, oldest first.
    QList<QStringList> calls() const;
    // The process ids of calls that started "hang".
    QList<qint64> hangingProcesses() const;

private:
    QString m_folder;
};

bool processAlive(qint64 pid);

// The process's audio output takes a moment to come up (the sound server connection); plays a
// little silence until it is heard, once per process.
void warmUpAudio();

} // namespace VoiceFixtures
