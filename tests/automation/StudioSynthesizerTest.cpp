#include "automation/StudioSynthesizer.h"
#include "automation/StudioTrack.h"
#include "support/QtPrinters.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace {

constexpr qsizetype headerBytes = 44;

qint16 sampleAt(const QByteArray &wav, qint64 frame, int channel) {
    return qFromLittleEndian<qint16>(wav.constData() + headerBytes + frame * 4 + channel * 2);
}

quint32 field32(const QByteArray &wav, int offset) {
    return qFromLittleEndian<quint32>(wav.constData() + offset);
}

quint16 field16(const QByteArray &wav, int offset) {
    return qFromLittleEndian<quint16>(wav.constData() + offset);
}

// The noise of the first frame, from the generator's first step.
qint16 firstNoiseSample() {
    const quint64 state = 11400714819323198485ull * 6364136223846793005ull + 1442695040888963407ull;
    return qint16(double(qint64(state)) / 9223372036854775808.0 * 0.004 * 32767);
}

class StudioLoop : public testing::TestWithParam<int> {};

} // namespace

TEST(StudioTrack, TableHoldsTheFourLoopsInOrder) {
    const auto &tracks = StudioTrack::all();
    ASSERT_EQ(tracks.size(), 4);
    const QStringList ids = {"lofi", "synthwave", "jazz", "ambient"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(tracks[i].id, ids[i]);
        EXPECT_EQ(tracks[i].freqs.size(), 4);
        for (const auto &chord : tracks[i].freqs)
            EXPECT_EQ(chord.size(), i == 2 ? 5 : 4);
    }
    EXPECT_EQ(tracks[2].title, "Shibuya Rain Lounge");
    EXPECT_EQ(tracks[3].genre, "Deep Focus");
    EXPECT_DOUBLE_EQ(tracks[1].tempo, 0.58);
}

TEST_P(StudioLoop, IsASixteenSecondStereoWAVThatStartsAndJoinsInSilence) {
    const StudioTrack &track = StudioTrack::all()[GetParam()];
    const QByteArray wav = StudioSynthesizer::synthesizeStudioLoop(track);

    ASSERT_EQ(wav.size(), 2822444);
    EXPECT_EQ(wav.left(4), "RIFF");
    EXPECT_EQ(field32(wav, 4), 2822436u);
    EXPECT_EQ(wav.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(field32(wav, 16), 16u);
    EXPECT_EQ(field16(wav, 20), 1u);
    EXPECT_EQ(field16(wav, 22), 2u);
    EXPECT_EQ(field32(wav, 24), 44100u);
    EXPECT_EQ(field32(wav, 28), 176400u);
    EXPECT_EQ(field16(wav, 32), 4u);
    EXPECT_EQ(field16(wav, 34), 16u);
    EXPECT_EQ(wav.mid(36, 4), "data");
    EXPECT_EQ(field32(wav, 40), 2822400u);

    // The first frame is the noise alone, opposite in the two channels.
    EXPECT_EQ(sampleAt(wav, 0, 0), firstNoiseSample());
    EXPECT_EQ(sampleAt(wav, 0, 1), -firstNoiseSample());

    // Every segment ends near silence (noise ±131 plus a sliver of the fade-out).
    for (qint64 segmentEnd : {176399, 352799, 529199, 705599}) {
        for (int channel : {0, 1})
            EXPECT_LE(std::abs(sampleAt(wav, segmentEnd, channel)), 200) << segmentEnd;
    }

    // In the middle of a chord the pad is loud, and never beyond the limiter.
    int peak = 0;
    for (qint64 frame = 0; frame < 705600; ++frame)
        peak = std::max(peak, std::abs(int(sampleAt(wav, frame, 0))));
    EXPECT_GT(peak, 5000);
    EXPECT_LE(peak, 30145);
}

TEST_P(StudioLoop, RendersTheSameBytesEveryTime) {
    const StudioTrack &track = StudioTrack::all()[GetParam()];
    EXPECT_EQ(StudioSynthesizer::synthesizeStudioLoop(track),
              StudioSynthesizer::synthesizeStudioLoop(track));
}

INSTANTIATE_TEST_SUITE_P(EveryTrack, StudioLoop, testing::Range(0, 4));

TEST(StudioSynthesizer, ALoneNoteLeansFullyLeft) {
    const StudioTrack single{"one", "One", "", "", "", {{440.0}}, 0.5};
    const QByteArray wav = StudioSynthesizer::synthesizeStudioLoop(single);
    ASSERT_EQ(wav.size(), 2822444);
    // One second in: the pad is at full weight on the left and 0.55 on the right; the bass
    // is equal on both sides, so left − right = 0.45 × pad (+ twice the noise).
    double left = 0, right = 0;
    for (qint64 frame = 44100; frame < 88200; ++frame) {
        left += std::abs(sampleAt(wav, frame, 0));
        right += std::abs(sampleAt(wav, frame, 1));
    }
    EXPECT_GT(left, right);
}

TEST(StudioSynthesizer, TracksShareTheNoiseAndDifferInMusic) {
    const auto &tracks = StudioTrack::all();
    const QByteArray a = StudioSynthesizer::synthesizeStudioLoop(tracks[0]);
    const QByteArray b = StudioSynthesizer::synthesizeStudioLoop(tracks[1]);
    EXPECT_EQ(sampleAt(a, 0, 0), sampleAt(b, 0, 0));
    EXPECT_NE(a, b);
}

TEST(StudioSynthesizer, ATrackWithoutChordsIsTheNoiseBedAlone) {
    const StudioTrack empty{"none", "None", "", "", "", {}, 0.3};
    const QByteArray wav = StudioSynthesizer::synthesizeStudioLoop(empty);
    ASSERT_EQ(wav.size(), 2822444);
    for (qint64 frame : {0, 1000, 300000, 705599})
        EXPECT_LE(std::abs(sampleAt(wav, frame, 0)), 131);
    // The generator runs on from frame to frame through the whole loop, wherever its parts
    // were rendered.
    quint64 state = 11400714819323198485ull;
    for (qint64 frame = 0; frame < StudioSynthesizer::loopFrames; ++frame) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        const double noise = double(qint64(state)) / 9223372036854775808.0 * 0.004;
        ASSERT_EQ(sampleAt(wav, frame, 0), qint16(noise * 32767)) << frame;
        ASSERT_EQ(sampleAt(wav, frame, 1), qint16(-noise * 32767)) << frame;
    }
}
