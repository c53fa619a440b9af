/*
 * Reads samples straight from the stream, without an audio device, to check looping, rewinding and
 * gain. Clips of one constant value make the effect of gain visible in each sample.
 */
#include "platform/ClipStream.h"
#include "support/QtPrinters.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// A mono clip of `frames` samples, all of the same value.
QByteArray constantClip(qint16 value, int frames) {
    QByteArray pcm(frames * 2, Qt::Uninitialized);
    for (int i = 0; i < frames; ++i)
        qToLittleEndian(value, pcm.data() + i * 2);
    return pcm;
}

QList<qint16> readSamples(ClipStream &stream, int count) {
    // Two bytes make one sample; at the end of a clip fewer may come back than asked for.
    const QByteArray bytes = stream.read(count * 2);
    QList<qint16> samples;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        samples.append(qFromLittleEndian<qint16>(bytes.constData() + i));
    return samples;
}

} // namespace

TEST(ClipStream, PlaysOnceOrLoops) {
    ClipStream once(constantClip(1000, 4), 1);
    // Unbuffered, so QIODevice does not read ahead with samples from before a seek or gain change.
    once.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    EXPECT_EQ(readSamples(once, 10).size(), 4);
    EXPECT_TRUE(once.atEnd());

    ClipStream looping(constantClip(1000, 4), 1);
    looping.setLooping(true);
    looping.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    EXPECT_EQ(readSamples(looping, 10).size(), 10);
    EXPECT_FALSE(looping.atEnd());

    // Rewinding makes a finished stream readable again without reopening it.
    once.seekFrame(0);
    EXPECT_EQ(readSamples(once, 10).size(), 4);
}

TEST(ClipStream, GainAppliesAtOnceOrGlides) {
    ClipStream stream(constantClip(10000, 100), 1);
    stream.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    stream.rampGain(0.5f, 0);
    EXPECT_EQ(readSamples(stream, 2), (QList<qint16>{5000, 5000}));
    EXPECT_NEAR(stream.level(), 5000.0 / 32768.0, 1e-4);

    // Going from 0.5 to 0.1 over four frames lowers the gain by 0.1 each: 10000 becomes 4000,
    // 3000, 2000, 1000, and then stays there.
    stream.rampGain(0.1f, 4);
    EXPECT_EQ(readSamples(stream, 6), (QList<qint16>{4000, 3000, 2000, 1000, 1000, 1000}));
    EXPECT_FLOAT_EQ(stream.targetGain(), 0.1f);
}

TEST(ClipStream, LoudSamplesStayInRangeAtFullGain) {
    // The lowest 16-bit value must not wrap round to a positive one.
    ClipStream stream(constantClip(-32768, 3), 1);
    stream.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    EXPECT_EQ(readSamples(stream, 3), (QList<qint16>{-32768, -32768, -32768}));
}
