/*
 * Makes the sounds, the service replies and the fake python3 that the voice tests run against.
 * Sounds start as a computed sine in little-endian PCM and are then wrapped as WAV, so their
 * length and loudness are known exactly. The fake interpreter and the C++ side meet only through
 * files in the voice folder: setMode writes what the script reads, while calls and
 * hangingProcesses read what it appends.
 */
#include "VoiceFixtures.h"

#include "platform/ClipPlayer.h"
#include "platform/WavFormat.h"
#include "support/TestSupport.h"
#include "voice/BackupVoiceTools.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTest>
#include <QtEndian>
#include <cmath>
#include <csignal>

namespace VoiceFixtures {

QByteArray tonePCM(double seconds, int sampleRate, int amplitude) {
    const int frames = int(seconds * sampleRate);
    // The buffer can start uninitialised because the loop writes both bytes of every frame.
    QByteArray pcm(frames * 2, Qt::Uninitialized);
    for (int n = 0; n < frames; ++n) {
        const double value = amplitude * std::sin(2 * M_PI * 440 * n / double(sampleRate));
        qToLittleEndian(qint16(value), pcm.data() + n * 2);
    }
    return pcm;
}

QByteArray toneWAV(double seconds, int sampleRate, int amplitude) {
    return WavFormat::fromPCM16(tonePCM(seconds, sampleRate, amplitude), sampleRate, 1);
}

QByteArray burstsWAV(double seconds, double period, int sampleRate) {
    QByteArray pcm = tonePCM(seconds, sampleRate);
    // With a period of 0.25 s at 24000 Hz this is 6000: frames 0 to 5999 keep the tone, 6000 to
    // 11999 are zeroed. The period must cover at least one frame, as the loop divides by it.
    const int periodFrames = int(period * sampleRate);
    for (int n = 0; n < pcm.size() / 2; ++n) {
        if ((n / periodFrames) % 2 == 1)
            qToLittleEndian(qint16(0), pcm.data() + n * 2);
    }
    return WavFormat::fromPCM16(pcm, sampleRate, 1);
}

FakeHttpResponse speechReply(const QByteArray &audio, const QString &mimeType) {
    const QJsonObject inlineData{{"mimeType", mimeType},
                                 {"data", QString::fromLatin1(audio.toBase64())}};
    const QJsonObject part{{"inlineData", inlineData}};
    const QJsonObject candidate{{"content", QJsonObject{{"parts", QJsonArray{part}}}}};
    return FakeHttpResponse::json({{"candidates", QJsonArray{candidate}}});
}

FakeHttpResponse serviceError(int status, const QString &message, const QString &retryDelay) {
    QJsonObject error{{"code", status}, {"message", message}};
    if (!retryDelay.isEmpty()) {
        // The delay sits in the second entry, so a reader that looks only at the first one does
        // not find it.
        error.insert("details", QJsonArray{QJsonObject{{"@type", "RetryInfo"}},
                                           QJsonObject{{"retryDelay", retryDelay}}});
    }
    return FakeHttpResponse::json({{"error", error}}, status);
}

QString speechPath(const QString &model) {
    return "/v1beta/models/" + model + ":generateContent";
}

FakeVoiceTools::FakeVoiceTools()
    : m_folder(BackupVoiceTools::voiceFolder()) {
    QDir().mkpath(m_folder + "/venv/bin");
    TestSupport::writeFile(m_folder + "/fixture.wav", toneWAV(0.6));
    const QString script = m_folder + "/venv/bin/python3";
    // A NUL ends each argument and byte 036 ends each call, so text with spaces or line breaks
    // survives. A second argument of "-m" means edge, anything else kokoro, and the last argument
    // is the output path. An engine without a mode file fails. "hang" notes its process id before
    // exec, which keeps that id for the sleep.
    TestSupport::writeFile(script, R"SH(#!/bin/bash
dir="$(cd "$(dirname "$0")/../.." && pwd)"
printf '%s\0' "$@" >> "$dir/calls"
printf '\036' >> "$dir/calls"
engine=kokoro
[ "$2" = "-m" ] && engine=edge
mode=$(cat "$dir/mode-$engine" 2>/dev/null || echo fail)
out="${@: -1}"
case "$mode" in
  ok) cp "$dir/fixture.wav" "$out" ;;
  small) head -c 800 "$dir/fixture.wav" > "$out" ;;
  hang) echo $$ >> "$dir/hanging"; exec sleep 60 ;;
  *) exit 1 ;;
esac
)SH");
    QFile::setPermissions(script,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void FakeVoiceTools::setMode(const QString &engine, const QString &mode) {
    TestSupport::writeFile(m_folder + "/mode-" + engine, mode.toUtf8());
}

QList<QStringList> FakeVoiceTools::calls() const {
    QList<QStringList> calls;
    QFile file(m_folder + "/calls");
    if (!file.open(QIODevice::ReadOnly))
        return calls;
    for (const QByteArray &call : file.readAll().split('\036')) {
        if (call.isEmpty())
            continue;
        // The last argument ends with a NUL too; left in place, it would make split add an empty
        // argument.
        QStringList arguments;
        for (const QByteArray &argument : call.chopped(1).split('\0'))
            arguments.append(QString::fromUtf8(argument));
        calls.append(arguments);
    }
    return calls;
}

QList<qint64> FakeVoiceTools::hangingProcesses() const {
    QList<qint64> pids;
    for (const QByteArray &line : TestSupport::readFile(m_folder + "/hanging").split('\n')) {
        if (!line.trimmed().isEmpty())
            pids.append(line.trimmed().toLongLong());
    }
    return pids;
}

void warmUpAudio() {
    static bool warm = false;
    if (warm)
        return;
    // A failed attempt leaves `warm` false, so the next call tries again.
    warm = TestSupport::await(ClipPlayer::warmUp(std::chrono::seconds(10)));
}

bool processAlive(qint64 pid) {
    // Signal 0 delivers nothing and only asks whether the process can be signalled. A child that
    // has ended but was not yet waited for still counts as alive.
    return ::kill(pid_t(pid), 0) == 0;
}

} // namespace VoiceFixtures
