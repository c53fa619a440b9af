#include "diagnostics/LipSyncHarness.h"
#include "../voice/VoiceFixtures.h"
#include "NaliaProcess.h"
#include "characters/CharacterArt.h"
#include "characters/CharacterDefaults.h"
#include "characters/CharacterStore.h"
#include "platform/Preferences.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"
#include "voice/SpeechManager.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using TestSupport::await;

namespace {

const QString arrow = QStringLiteral("\u2192");

// The report's lines, each checked against a pattern of the same place.
void expectLines(const QString &report, const QStringList &patterns) {
    const QStringList lines = report.split('\n');
    ASSERT_EQ(lines.size(), patterns.size() + 1) << report.toStdString();
    for (qsizetype i = 0; i < patterns.size(); ++i)
        EXPECT_TRUE(QRegularExpression("^" + patterns.at(i) + "$").match(lines.at(i)).hasMatch())
            << "line " << i << ": " << lines.at(i).toStdString();
    EXPECT_EQ(lines.last(), "");
}

const QStringList surveyLines = {
    "talking substitutes nalia: cry→sad love→happy",
    "talking substitutes bella: thinking→neutral shy→happy",
    "talking substitutes c2: laugh→happy wink→neutral",
    "talking substitutes c3: sad→neutral surprised→happy",
    "talking substitutes c4: angry→neutral shy→happy",
};

// An analysis that heard something: the audio line with its art-stability line.
QStringList heard(const QString &name) {
    return {QRegularExpression::escape(name) +
                ": \\d+\\.\\ds, mouth-frame changes=[1-9]\\d*, frames used=\\[0(, [1-3])+\\]",
            "   all 5 characters × 11 expressions: static combos=none; longest unchanged "
            "image=\\d+\\.\\d\\ds \\(\\w+/\\w+\\)"};
}

// Any analysis that heard something: a second of speech, or the fixture voice's steady tone,
// may hold the mouth open or still.
QStringList analysed(const QString &name) {
    return {QRegularExpression::escape(name) +
                ": \\d+\\.\\ds, mouth-frame changes=\\d+, frames used=\\[.+\\]",
            "   all 5 characters × 11 expressions: static combos=.+"};
}

QString noAudio(const QString &name) {
    return QRegularExpression::escape(name) + ": NO AUDIO \\(engine unavailable\\)";
}

const QString debugLine = "  \\[waited \\d+\\.\\d\\ds, active=(true|false), stops=\\[.*\\]\\]";

QString storedCharacter() {
    Preferences::standard().sync();
    return CharacterDefaults::storedID().value_or("(none)");
}

} // namespace

// A speech tool that never ends: the cases that need its audio hear nothing and the run goes
// on. The online voice tool speaks, the offline one fails, and the report says who spoke.
TEST(LipSyncHarness, AHangingSpeechToolStillEndsTheRun) {
    VoiceFixtures::FakeVoiceTools tools;
    tools.setMode("edge", "ok");
    tools.setMode("kokoro", "fail");
    const QString hanging = TestSupport::homeDir() + "/hanging-speech-tool";
    TestSupport::writeFile(hanging, "#!/bin/sh\nexec sleep 60\n");
    QFile::setPermissions(hanging, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    CharacterStore &characters = CharacterStore::shared();
    characters.setSelectedID("c3");
    SpeechManager speech;
    LipSyncHarness harness(
        speech, characters, CharacterArt::shared(),
        {std::chrono::milliseconds(0), 0.3, 1.0, hanging, std::chrono::milliseconds(500)});

    const QString report = await(harness.report());

    const QString systemVoice = "System voice .+";
    expectLines(
        report,
        QStringList{"LIP-SYNC HARNESS \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d \\+0000"} +
            surveyLines +
            QStringList{noAudio("gemini-path (WAV envelope)"), noAudio("dead level meter (guard)"),
                        "   stuck-guard resets so far: 0"} +
            analysed("edge") + QStringList{"   spoken by: Neural voice .+ \\(Edge\\)"} +
            analysed("kokoro") +
            QStringList{"   spoken by: " + systemVoice + " \\(neural backup unavailable\\)"} +
            analysed("system (system voice)") + QStringList{"   spoken by: " + systemVoice} +
            analysed("race (system → new reply mid-speech)") +
            QStringList{"expression hold: during=laugh after 1\\.3s=neutral "
                        "\\(expect laugh → neutral\\)",
                        "speaking with laugh on Leo draws: happy", "DEBUG",
                        "  \\[waited 0\\.30s, active=false, stops=\\[.*\\]\\]",
                        "  \\[waited 0\\.30s, active=false, stops=\\[.*\\]\\]", debugLine,
                        debugLine,
                        // cut at the one-second limit while still speaking
                        "  \\[waited 0\\.00s, active=true, stops=\\[.*\\]\\]", debugLine});
    EXPECT_EQ(harness.debug().count('\n'), 6);
    // Left behind: the default character, chosen and stored; no face put on; muted.
    EXPECT_EQ(characters.selectedID(), "nalia");
    EXPECT_EQ(storedCharacter(), "nalia");
    EXPECT_EQ(characters.expression(), std::nullopt);
    EXPECT_FALSE(characters.speaking());
    EXPECT_TRUE(speech.diagnostics().testMute());
}

// The launch mode on the program itself, with the speech tool and voices of the test desktop.
TEST(LipSyncHarness, TheLaunchModeWritesTheWholeReport) {
    CharacterDefaults::storeID("bella");
    Preferences::standard().sync();
    const QString out = TestSupport::homeDir() + "/lipsync.txt";

    // Six spoken sentences of about five seconds each, and the pauses between them.
    const NaliaRun run = await(runNalia({"--lipsynctest", out}, std::chrono::seconds(100)));

    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString report = QString::fromUtf8(TestSupport::readFile(out));
    const QString fallback = "   spoken by: System voice .+ \\(neural backup unavailable\\)";
    expectLines(report,
                QStringList{"LIP-SYNC HARNESS .+"} + surveyLines +
                    heard("gemini-path (WAV envelope)") + heard("dead level meter (guard)") +
                    QStringList{"   stuck-guard resets so far: \\d+"} + heard("edge") +
                    QStringList{fallback} + analysed("kokoro") + QStringList{fallback} +
                    heard("system (system voice)") + QStringList{"   spoken by: System voice .+"} +
                    heard("race (system → new reply mid-speech)") +
                    QStringList{"expression hold: during=laugh after 1\\.3s=neutral "
                                "\\(expect laugh → neutral\\)",
                                "speaking with laugh on Leo draws: happy", "DEBUG"} +
                    QStringList(6, debugLine));
    EXPECT_EQ(storedCharacter(), "nalia");
}
