/*
 * Builds the music folder, the catalog answers and the loudness measurement that the music tests
 * share. The tones come from sox, and the loudness from the PulseAudio tools: pactl finds this
 * process's own stream, and parec records just that one. Failures inside the void helpers are
 * recorded as test failures but do not stop the calling test by themselves.
 */
#include "MusicFixtures.h"

#include "platform/AppPaths.h"
#include "platform/MprisPlayer.h"
#include "support/FakeHttpServer.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QtEndian>
#include <cmath>
#include <gtest/gtest.h>

namespace MusicFixtures {

namespace {

struct Tone {
    QString file;
    QString title;  // tag, empty for none
    QString artist; // tag
    int hz;
};

// ASSERT can only be used in a function that returns void, and it leaves just this one: after a
// failed tone makeMusicFolder goes on to the next.
void makeTone(const QString &path, const Tone &tone) {
    QStringList args{"-n", "-r", "44100", "-c", "2"};
    if (!tone.title.isEmpty())
        args << "--comment"
             << "TITLE=" + tone.title << "--comment"
             << "ARTIST=" + tone.artist;
    // sox picks the file format from the extension of the path, so the same arguments make the OGG
    // files and the WAV.
    args << path << "synth"
         << "30"
         << "sine" << QString::number(tone.hz) << "vol"
         << "0.2";
    QProcess sox;
    // The arguments go to sox as a list with no shell between, so the quotes and the backslash in
    // a title or path need no escaping.
    sox.start("sox", args);
    ASSERT_TRUE(sox.waitForFinished(30000)) << "sox did not finish";
    ASSERT_EQ(sox.exitCode(), 0) << sox.readAllStandardError().toStdString();
}

} // namespace

QString makeMusicFolder() {
    const QString folder = AppPaths::musicDir();
    // mkpath creates missing parents too, so this also makes the music folder itself, and it
    // succeeds if both exist.
    QDir(folder).mkpath("Evening Album");
    const QList<Tone> tones = {
        {"harbour.ogg", "Blue Harbour", "Nalia Quartet", 330},
        {"Evening Album/lanterns.ogg", "Paper Lanterns", "Kite Parade", 440},
        {"Evening Album/Kite Parade - Quiet Streets.wav", {}, {}, 550},
        {"Odd Title \"Quoted\" \\ Slash.ogg", "Odd \"Quoted\" \\ Title", "Someone", 660},
    };
    for (const Tone &tone : tones)
        makeTone(folder + '/' + tone.file, tone);
    // The entries are relative to the music folder, and their order is the playing order the
    // transport test relies on.
    TestSupport::writeFile(folder + "/Road Trip.m3u",
                           "harbour.ogg\nEvening Album/lanterns.ogg\n"
                           "Evening Album/Kite Parade - Quiet Streets.wav\n");
    return folder;
}

namespace {

// The PulseAudio sink input that this process plays through, or -1.
int ownSinkInput() {
    QProcess pactl;
    pactl.start("pactl", {"list", "sink-inputs"});
    pactl.waitForFinished(10000);
    const QString listing = QString::fromUtf8(pactl.readAllStandardOutput());
    const QString pid = QString::number(QCoreApplication::applicationPid());
    int current = -1;
    static const QRegularExpression header("^Sink Input #(\\d+)");
    for (const QString &line : listing.split('\n')) {
        const auto match = header.match(line);
        if (match.hasMatch())
            current = match.captured(1).toInt();
        else if (line.trimmed() == "application.process.id = \"" + pid + "\"")
            return current;
    }
    return -1;
}

} // namespace

double ownPlaybackLoudness(int milliseconds) {
    int input = -1;
    // The stream reaches the sound server a moment after playback starts.
    if (!QTest::qWaitFor([&] { return (input = ownSinkInput()) >= 0; }, 3000))
        return 0;
    QProcess recorder;
    recorder.start("parec",
                   {"--monitor-stream=" + QString::number(input), "--raw", "--format=s16le",
                    "--channels=2", "--rate=44100", "--latency-msec=20"});
    if (!recorder.waitForStarted(5000))
        return 0;
    // Waiting keeps the event loop, and with it our own audio, running.
    const qint64 wanted = qint64(milliseconds) * 44100 / 1000 * 4;
    // A paused stream delivers less, or nothing, and so measures quieter.
    static_cast<void>(
        QTest::qWaitFor([&] { return recorder.bytesAvailable() >= wanted; }, milliseconds + 5000));
    // A frame is 4 bytes, two channels of 16 bits, so 1000 ms are 44100 * 4 = 176400 bytes. If the
    // wait timed out, this takes whatever has arrived.
    const QByteArray pcm = recorder.read(wanted);
    // parec records until it is ended, so it is killed once enough has been read.
    recorder.kill();
    recorder.waitForFinished(5000);
    double squares = 0;
    const qsizetype samples = pcm.size() / 2;
    for (qsizetype i = 0; i < samples; ++i) {
        // The recording was requested as little-endian, so it is decoded that way whatever the
        // host's byte order.
        const double sample = qFromLittleEndian<qint16>(pcm.constData() + i * 2);
        squares += sample * sample;
    }
    // With no samples the mean would divide by zero, so silence is answered instead.
    return samples > 0 ? std::sqrt(squares / double(samples)) : 0;
}

void serveCatalog(FakeHttpServer &server, const QByteArray &body) {
    qputenv("NALIA_ITUNES_URL", server.url().toUtf8());
    server.setDefault("/search", FakeHttpResponse::text(body, 200));
}

QStringList catalogSearches(const FakeHttpServer &server) {
    QStringList targets;
    // Every request the server received is listed, in order, without filtering by path.
    for (const FakeHttpRequest &request : server.requests())
        targets.append(QString::fromUtf8(request.target));
    return targets;
}

void stopDesktopPlayer() {
    const MprisPlayer mpv(QStringLiteral("org.mpris.MediaPlayer2.mpv"));
    ASSERT_TRUE(TestSupport::await(mpv.stop())) << "the test desktop's mpv did not stop";
}

} // namespace MusicFixtures
