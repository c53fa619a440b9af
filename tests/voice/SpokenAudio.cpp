/*
 * Turns sentences into sound with espeak-ng and sox, and hands them on either as samples in memory
 * or as playback by paplay into the nalia_mic_feed sink. Speech on every route passes through
 * synthesize, which leaves its files in a temporary folder owned by the caller, so the folder must
 * outlive whoever reads them. The grammar and the noise go into the test home directory instead,
 * because they are still needed after the function that wrote them has returned.
 */
#include "SpokenAudio.h"

#include "support/DesktopFixtures.h"
#include "support/TestSupport.h"
#include "voice/SpeechListening.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A synthesised sentence with some silence before and after, as a WAV file at 16 kHz, the same
// on every run.
QString synthesize(const QTemporaryDir &folder, const QString &sentence) {
    // Both names are fixed, so a second sentence made in the same folder overwrites the first.
    const QString raw = folder.filePath(QStringLiteral("spoken.wav"));
    const QString wav = folder.filePath(QStringLiteral("spoken16k.wav"));
    DesktopFixtures::runTool(QStringLiteral("espeak-ng"),
                             {QStringLiteral("-v"), QStringLiteral("en-us"), QStringLiteral("-s"),
                              QStringLiteral("150"), QStringLiteral("-w"), raw, sentence});
    // No dither: sox seeds it afresh each run, so a sentence would never sound the same twice.
    DesktopFixtures::runTool(QStringLiteral("sox"),
                             {QStringLiteral("-D"), raw, QStringLiteral("-r"),
                              QStringLiteral("16000"), QStringLiteral("-c"), QStringLiteral("1"),
                              QStringLiteral("-b"), QStringLiteral("16"), wav,
                              QStringLiteral("pad"), QStringLiteral("0.3"), QStringLiteral("0.6")});
    return wav;
}

} // namespace

namespace SpokenAudio {

QString testGrammar() {
    return QStringLiteral("#JSGF V1.0;\n"
                          "grammar companion;\n"
                          "public <utterance> = [<wake>] <request> | <wake>;\n"
                          "<wake> = (hey | hello | hi) nalia | nalia;\n"
                          "<request> = what is the weather today | turn on the lights"
                          " | play some music | tell me a joke | set a timer for five seconds"
                          " | take a note buy milk | set the volume to thirty percent;\n");
}

void useTestGrammarInTheApp() {
    const QString grammar = TestSupport::homeDir() + QStringLiteral("/companion.gram");
    TestSupport::writeFile(grammar, testGrammar().toUtf8());
    // The variable carries the path, not the grammar text, so the file has to stay in place for as
    // long as it may be read.
    qputenv(SpeechListening::grammarVariable, grammar.toUtf8());
}

std::vector<qint16> samples(const QString &sentence) {
    QTemporaryDir folder;
    const QByteArray wav = TestSupport::readFile(synthesize(folder, sentence));
    constexpr qsizetype header = 44;
    // A failed EXPECT lets the test go on, so the check below is still needed: without it a short
    // file would give a negative length.
    EXPECT_GT(wav.size(), header) << "espeak-ng or sox did not make the sentence";
    if (wav.size() <= header)
        return {};
    const auto *first = reinterpret_cast<const qint16 *>(wav.constData() + header);
    // Two bytes make one sample: a file of 32044 bytes holds 16000 samples, one second. The vector
    // copies them, so they outlast `wav` and the folder.
    return {first, first + (wav.size() - header) / 2};
}

void playIntoMicrophone(const QString &sentence) {
    QTemporaryDir folder;
    DesktopFixtures::runTool(QStringLiteral("paplay"), {QStringLiteral("--device=nalia_mic_feed"),
                                                        synthesize(folder, sentence)});
}

// The process goes on reading the file after this returns, so `folder` comes from the caller and
// has to live as long as the playback.
void startPlayingIntoMicrophone(QProcess &player, const QTemporaryDir &folder,
                                const QString &sentence) {
    player.start(QStringLiteral("paplay"),
                 {QStringLiteral("--device=nalia_mic_feed"), synthesize(folder, sentence)});
}

void startNoiseIntoMicrophone(double seconds) {
    const QString noise = TestSupport::homeDir() + QStringLiteral("/noise.wav");
    DesktopFixtures::runTool(QStringLiteral("sox"),
                             {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("16000"),
                              QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-b"),
                              QStringLiteral("16"), noise, QStringLiteral("synth"),
                              QString::number(seconds), QStringLiteral("whitenoise"),
                              QStringLiteral("vol"), QStringLiteral("0.9")});
    // Detached, the playback belongs to no QProcess object: nothing here can cut it short, and it
    // ends with the file.
    QProcess::startDetached(QStringLiteral("paplay"),
                            {QStringLiteral("--device=nalia_mic_feed"), noise});
}

} // namespace SpokenAudio
