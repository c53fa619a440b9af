/*
 * Pins down the exact numbers and strings of the voice parts without playing a sound or starting a
 * tool: the mouth frame for an openness, the score and choice of a system voice, the command lines
 * of the backup engines and the loudness envelope of a clip. The lip-sync tests pass the time in
 * themselves, so they check holds of milliseconds without waiting. The expected values are written
 * out as literals, so a changed threshold, score or voice name has to be changed here as well.
 */
#include "VoiceFixtures.h"
#include "characters/NaliaCharacter.h"
#include "support/QtPrinters.h"
#include "voice/BackupVoiceTools.h"
#include "voice/LipSync.h"
#include "voice/SpeechManager.h"
#include "voice/VoiceRanking.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(LipSync, FramesOpenAndCloseWithHysteresis) {
    LipSync::FrameChooser chooser;
    // The frame depends on where the mouth comes from: an openness of 0.10 leaves a closed mouth
    // closed in the first step, but keeps frame 1 open in the sixth. Without that gap, a level
    // wavering around one threshold would make the mouth flutter.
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
    // The steps above end with a closed mouth. An openness of 0.9 would open it, so staying at
    // frame 0 shows that the first argument overrides the level.
    chooser.update(false, 0.9, false, now += 0.1);
    EXPECT_EQ(chooser.frame(), 0) << "silent means closed";
}

TEST(LipSync, AChangeHoldsFor65Milliseconds) {
    LipSync::FrameChooser chooser;
    // The result tells whether the frame changed. This first change goes through at once and
    // starts the hold at 1.0.
    EXPECT_TRUE(chooser.update(true, 0.2, false, 1.0));
    EXPECT_EQ(chooser.frame(), 1);
    // Only 60 ms have passed since the change, so the closing is refused.
    EXPECT_FALSE(chooser.update(true, 0.0, false, 1.06));
    EXPECT_EQ(chooser.frame(), 1);
    // Now 66 ms have passed since the change at 1.0. The refused call must not restart the hold,
    // or this one would come just 6 ms after it and be refused too.
    EXPECT_TRUE(chooser.update(true, 0.0, false, 1.066));
    EXPECT_EQ(chooser.frame(), 0);
}

TEST(LipSync, EveryFourthOpeningFromTheThirdAndEveryRoundedOneIsFrame3) {
    LipSync::FrameChooser chooser;
    QList<int> open;
    double now = 0;
    for (int opening = 1; opening <= 8; ++opening) {
        // Openings 3 and 7 get frame 3 by their count, opening 5 by the rounded flag. The rounded
        // one still counts: if it did not, 7 would be only the sixth opening and get frame 2.
        chooser.update(true, 0.9, opening == 5, now += 0.1);
        open.append(chooser.frame());
        // Closing in between makes the next update a new opening, and both steps of 0.1 s are
        // longer than the hold.
        chooser.update(true, 0.0, false, now += 0.1);
    }
    EXPECT_EQ(open, (QList<int>{2, 2, 3, 2, 3, 2, 3, 2}));
}

TEST(LipSync, EnvelopeLookupIsSafeAtTheEdges) {
    // The values fit 60 entries a second with the index rounded down: 30 ms is entry 1.8, so index
    // 1, and one frame later it is 2.8, so index 2.
    const QList<float> envelope = {0.1f, 0.5f, 0.9f};
    EXPECT_FLOAT_EQ(LipSync::envelopeTarget(envelope, 0.0), 0.5f) << "read 30 ms ahead";
    EXPECT_FLOAT_EQ(LipSync::envelopeTarget(envelope, 1.0 / 60), 0.9f);
    // NaN and 1e300 have no integer value, so the range must be checked before the position
    // becomes an index. Outside the clip the mouth is closed.
    for (const double position : {1.0, -1.0, std::nan(""), 1e300})
        EXPECT_EQ(LipSync::envelopeTarget(envelope, position), 0.0f) << position;
}

TEST(LipSync, LetterShapes) {
    // The width can be negative, as for 'w'. A digit counts as something spoken and opens the
    // mouth to 0.45, while '?' leaves it almost shut at 0.08.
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
    // Same name and language as `zoe`; only the identifier differs, and it costs 80 points, from
    // 55 down to -25.
    const VoiceRanking::Voice penalised{"com.speech.synthesis.voice.zoe", "Zoe", "en-US"};
    EXPECT_EQ(VoiceRanking::rank(premium), 200);
    EXPECT_EQ(VoiceRanking::rank(enhancedAva), 154);
    EXPECT_EQ(VoiceRanking::rank(zoe), 55);
    EXPECT_EQ(VoiceRanking::rank(samantha), 53);
    EXPECT_EQ(VoiceRanking::rank(kate), 44);
    EXPECT_EQ(VoiceRanking::rank(penalised), -25);
    // The winner stands last in this list and the next, so simply taking the first voice would
    // fail.
    EXPECT_EQ(VoiceRanking::best({kate, samantha, zoe, premium})->identifier, "p");
    EXPECT_EQ(VoiceRanking::best({kate, samantha})->identifier, "s");
    // With no English voice in the list there is no choice at all, rather than a poor one.
    EXPECT_EQ(VoiceRanking::best({{"f", "French", "fr-FR"}}), std::nullopt);
    EXPECT_EQ(VoiceRanking::displayName({"z", "Zoe", "en-US", Quality::enhanced}),
              "Zoe (Enhanced)");
    EXPECT_EQ(VoiceRanking::displayName(samantha), "Samantha");
}

// Each character speaks through the variant its voice calls for: a female one for Nalia and
// Bella, a male one of its own for each of the others; a missing variant gives way to another
// of the same gender, and no variant at all leaves the plain voice.
TEST(VoiceRanking, EachCharacterGetsAVariantOfItsGender) {
    using VoiceRanking::Gender;
    using VoiceRanking::Quality;
    const QList<VoiceRanking::Voice> voices = {
        {"gmw/en", "English (Great Britain)", "en-GB", Quality::standard, Gender::male},
        {"gmw/en-US", "English (America)", "en-US", Quality::standard, Gender::male},
        {"roa/fr", "French", "fr-FR", Quality::standard, Gender::male},
    };
    // The "!v/" in front marks a variant file and is dropped when the variant is joined to a
    // voice: "gmw/en-US" with "!v/f3" becomes "gmw/en-US+f3".
    const auto variant = [](const char *file, const char *name, Gender gender) {
        return VoiceRanking::Voice{QStringLiteral("!v/") + file, name, "variant", Quality::standard,
                                   gender};
    };
    const QList<VoiceRanking::Voice> all = {
        variant("Alicia", "Alicia", Gender::female), variant("adam", "Adam", Gender::male),
        variant("f1", "female1", Gender::female),    variant("f2", "female2", Gender::female),
        variant("f3", "female3", Gender::female),    variant("f5", "female5", Gender::female),
        variant("m3", "male3", Gender::male),        variant("m4", "male4", Gender::male),
        variant("m6", "male6", Gender::male),        variant("m7", "male7", Gender::male),
    };
    // One variant of each gender and none of the numbered ones, so Bella and c4 cannot get their
    // own f5 and m7 and have to fall back.
    const QList<VoiceRanking::Voice> noClassic = {all.at(0), all.at(1)};
    struct Case {
        const char *character;
        QList<VoiceRanking::Voice> variants;
        QString identifier;
        QString name;
    };
    const QList<Case> cases = {
        {"nalia", all, "gmw/en-US+f3", "English (America), female3"},
        {"bella", all, "gmw/en-US+f5", "English (America), female5"},
        {"c2", all, "gmw/en-US+m3", "English (America), male3"},
        {"c3", all, "gmw/en-US+m4", "English (America), male4"},
        {"c4", all, "gmw/en-US+m7", "English (America), male7"},
        {"unknown", all, "gmw/en-US+f3", "English (America), female3"}, // the default character
        {"bella", noClassic, "gmw/en-US+Alicia", "English (America), Alicia"},
        {"c4", noClassic, "gmw/en-US+adam", "English (America), Adam"},
        {"nalia", {}, "gmw/en-US", "English (America)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.character) + " with " + std::to_string(c.variants.size()));
        const auto chosen = VoiceRanking::bestFor(
            voices, c.variants, VoiceRanking::wishOf(NaliaCharacter::byID(c.character)));
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(chosen->identifier, c.identifier);
        EXPECT_EQ(VoiceRanking::displayName(*chosen), c.name);
    }
    // A full list of variants does not make up for a missing English voice: a variant only colours
    // a voice that was already chosen.
    EXPECT_EQ(VoiceRanking::bestFor({voices.at(2)}, all,
                                    VoiceRanking::wishOf(NaliaCharacter::byID("nalia"))),
              std::nullopt);
}

TEST(BackupVoices, EnginesAndTheirCommandLines) {
    // An empty setting means the same as "auto", and the order of the list is part of the check.
    // "system" gives an empty list, so no backup engine is named.
    EXPECT_EQ(BackupVoiceTools::enginesFor(""), QStringList({"kokoro", "edge"}));
    EXPECT_EQ(BackupVoiceTools::enginesFor("auto"), QStringList({"kokoro", "edge"}));
    EXPECT_EQ(BackupVoiceTools::enginesFor("system"), QStringList());
    EXPECT_EQ(BackupVoiceTools::enginesFor("edge"), QStringList({"edge"}));

    // One request serves both engines: edge takes the second voice name with rate and pitch,
    // kokoro only the text and "af_heart".
    const BackupVoiceTools::Request request{{},         "Hi there", "en-US-JennyNeural",
                                            "af_heart", "+5%",      "+2Hz"};
    // Rate and pitch are joined to their options with "=", because a value such as "-8%" standing
    // alone would look like an option itself. FakeVoiceTools relies on this order too: its script
    // tells the engine by the second argument and writes to the last.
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
    // The sign is written out even for an increase, and these strings have the form that the edge
    // command line takes for rate and pitch.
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
    // Entry 5 lies at about 0.08 s, inside the first burst. Its amplitude of 12000 is little more
    // than a third of full scale, so only the scaling brings it near 1.
    EXPECT_NEAR(envelope.at(5), 1.0f, 0.05f);
    // Entry 20 lies at about 0.33 s, in the silence between 0.25 and 0.5 s.
    EXPECT_EQ(envelope.at(20), 0.0f);
    // Bytes that are no sound file give an empty list, which a caller can tell from a silent clip.
    EXPECT_TRUE(SpeechManager::envelope("not a sound file", 60).isEmpty());
}
