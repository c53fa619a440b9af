#include "VoiceFixtures.h"
#include "support/QtPrinters.h"
#include "voice/BackupVoiceTools.h"
#include "voice/LipSync.h"
#include "voice/SpeechManager.h"
#include "voice/VoiceRanking.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(LipSync, FramesOpenAndCloseWithHysteresis) {
    LipSync::FrameChooser chooser;
    struct Step {
        double openness;
        int frame;
    };
    // Each step is 0.1 s after the last, well past the hold.
    const QList<Step> steps = {{0.1, 0},  {0.2, 1},  {0.45, 2}, {0.36, 2},
                               {0.30, 1}, {0.10, 1}, {0.05, 0}};
    double now = 10;
    for (const Step &step : steps) {
        chooser.update(true, step.openness, false, now += 0.1);
        EXPECT_EQ(chooser.frame(), step.frame) << "openness " << step.openness;
    }
    chooser.update(false, 0.9, false, now += 0.1);
    EXPECT_EQ(chooser.frame(), 0) << "silent means closed";
}

TEST(LipSync, AChangeHoldsFor65Milliseconds) {
    LipSync::FrameChooser chooser;
    EXPECT_TRUE(chooser.update(true, 0.2, false, 1.0));
    EXPECT_EQ(chooser.frame(), 1);
    EXPECT_FALSE(chooser.update(true, 0.0, false, 1.06));
    EXPECT_EQ(chooser.frame(), 1);
    EXPECT_TRUE(chooser.update(true, 0.0, false, 1.066));
    EXPECT_EQ(chooser.frame(), 0);
}

TEST(LipSync, EveryFourthOpeningFromTheThirdAndEveryRoundedOneIsFrame3) {
    LipSync::FrameChooser chooser;
    QList<int> open;
    double now = 0;
    for (int opening = 1; opening <= 8; ++opening) {
        chooser.update(true, 0.9, opening == 5, now += 0.1);
        open.append(chooser.frame());
        chooser.update(true, 0.0, false, now += 0.1);
    }
    EXPECT_EQ(open, (QList<int>{2, 2, 3, 2, 3, 2, 3, 2}));
}

TEST(LipSync, EnvelopeLookupIsSafeAtTheEdges) {
    const QList<float> envelope = {0.1f, 0.5f, 0.9f};
    EXPECT_FLOAT_EQ(LipSync::envelopeTarget(envelope, 0.0), 0.5f) << "read 30 ms ahead";
    EXPECT_FLOAT_EQ(LipSync::envelopeTarget(envelope, 1.0 / 60), 0.9f);
    for (const double position : {1.0, -1.0, std::nan(""), 1e300})
        EXPECT_EQ(LipSync::envelopeTarget(envelope, position), 0.0f) << position;
}

TEST(LipSync, LetterShapes) {
    const QList<std::pair<QChar, LipSync::LetterShape>> cases = {
        {'a', {0.88, 0.25}}, {'y', {0.62, 0.85}}, {'w', {0.55, -0.5}}, {'p', {0.06, 0.1}},
        {'v', {0.22, 0.4}},  {'n', {0.42, 0.35}}, {'?', {0.08, 0}},    {'7', {0.45, 0.2}},
    };
    for (const auto &[letter, shape] : cases) {
        EXPECT_DOUBLE_EQ(LipSync::letterShape(letter).open, shape.open) << letter.toLatin1();
        EXPECT_DOUBLE_EQ(LipSync::letterShape(letter).width, shape.width) << letter.toLatin1();
    }
}

TEST(VoiceRanking, QualityThenPreferredNamesThenAmericanEnglish) {
    using VoiceRanking::Quality;
    const VoiceRanking::Voice premium{"p", "Someone", "en-GB", Quality::premium};
    const VoiceRanking::Voice enhancedAva{"a", "Ava", "en-US", Quality::enhanced};
    const VoiceRanking::Voice zoe{"z", "Zoe", "en-US"};
    const VoiceRanking::Voice samantha{"s", "Samantha", "en-US"};
    const VoiceRanking::Voice kate{"k", "Kate", "en-GB"};
    const VoiceRanking::Voice penalised{"com.speech.synthesis.voice.zoe", "Zoe", "en-US"};
    EXPECT_EQ(VoiceRanking::rank(premium), 200);
    EXPECT_EQ(VoiceRanking::rank(enhancedAva), 154);
    EXPECT_EQ(VoiceRanking::rank(zoe), 55);
    EXPECT_EQ(VoiceRanking::rank(samantha), 53);
    EXPECT_EQ(VoiceRanking::rank(kate), 44);
    EXPECT_EQ(VoiceRanking::rank(penalised), -25);
    EXPECT_EQ(VoiceRanking::best({kate, samantha, zoe, premium})->identifier, "p");
    EXPECT_EQ(VoiceRanking::best({kate, samantha})->identifier, "s");
    EXPECT_EQ(VoiceRanking::best({{"f", "French", "fr-FR"}}), std::nullopt);
    EXPECT_EQ(VoiceRanking::displayName({"z", "Zoe", "en-US", Quality::enhanced}),
              "Zoe (Enhanced)");
    EXPECT_EQ(VoiceRanking::displayName(samantha), "Samantha");
}

TEST(BackupVoices, EnginesAndTheirCommandLines) {
    EXPECT_EQ(BackupVoiceTools::enginesFor(""), QStringList({"kokoro", "edge"}));
    EXPECT_EQ(BackupVoiceTools::enginesFor("auto"), QStringList({"kokoro", "edge"}));
    EXPECT_EQ(BackupVoiceTools::enginesFor("system"), QStringList());
    EXPECT_EQ(BackupVoiceTools::enginesFor("edge"), QStringList({"edge"}));

    const BackupVoiceTools::Request request{{},         "Hi there", "en-US-JennyNeural",
                                            "af_heart", "+5%",      "+2Hz"};
    EXPECT_EQ(BackupVoiceTools::arguments("edge", request, "/tmp/out.mp3"),
              QStringList({"-I", "-m", "edge_tts", "--voice", "en-US-JennyNeural", "--rate=+5%",
                           "--pitch=+2Hz", "--text", "Hi there", "--write-media", "/tmp/out.mp3"}));
    const QString models = BackupVoiceTools::voiceFolder() + "/models/";
    EXPECT_EQ(
        BackupVoiceTools::arguments("kokoro", request, "/tmp/out.wav"),
        QStringList({"-I", "-c", BackupVoiceTools::kokoroScript, models + "kokoro-v1.0.int8.onnx",
                     models + "voices-v1.0.bin", "Hi there", "af_heart", "/tmp/out.wav"}));
}

TEST(BackupVoices, VoicesAndProsodyPerCharacterAndMood) {
    const QList<std::pair<QString, QString>> kokoro = {
        {"bella", "af_bella"}, {"c2", "am_puck"},     {"c3", "am_michael"},
        {"c4", "am_fenrir"},   {"nalia", "af_heart"}, {"unknown", "af_heart"}};
    for (const auto &[id, voice] : kokoro)
        EXPECT_EQ(SpeechManager::kokoroVoice(id), voice) << qPrintable(id);
    EXPECT_EQ(SpeechManager::prosody(NaliaEmotion::excited),
              std::make_pair(QString("+10%"), QString("+4Hz")));
    EXPECT_EQ(SpeechManager::prosody(NaliaEmotion::thoughtful),
              std::make_pair(QString("-8%"), QString("-2Hz")));
}

TEST(BackupVoices, FileEnvelopeIsScaledToTheClipsOwnLoudness) {
    // Quiet bursts still open the mouth fully: the scale is the clip's 95th percentile.
    const QList<float> envelope =
        SpeechManager::envelope(VoiceFixtures::burstsWAV(1.0, 0.25, 24000), 60);
    ASSERT_EQ(envelope.size(), 60);
    EXPECT_NEAR(envelope.at(5), 1.0f, 0.05f);
    EXPECT_EQ(envelope.at(20), 0.0f);
    EXPECT_TRUE(SpeechManager::envelope("not a sound file", 60).isEmpty());
}
