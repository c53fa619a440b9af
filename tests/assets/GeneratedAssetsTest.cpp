/*
 * Checks the pictures and sounds in the resource folder, then runs the generator and compares its
 * output with them byte for byte. The tables of art sets, expressions and still mouths decide
 * which portrait frames must exist and which must differ from each other. frameFile turns a table
 * entry into a path, and the tests compare either raw bytes or decoded pixels. A change to a table
 * therefore changes what several tests expect.
 */
#include "platform/AppPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sndfile.h>

namespace {

// Combined with the expressions below this makes 55 portraits of up to four frames each.
const QStringList kArtPrefixes = {"c1", "nalia", "c2", "c3", "c4"};
const QStringList kExpressions = {"neutral", "happy",     "laugh",    "angry", "wink", "sad",
                                  "cry",     "surprised", "thinking", "shy",   "love"};

// The expressions each art set draws with a still mouth, and how: "copies" keeps frames 1-3 as
// byte copies of frame 0, "closed" ships frame 0 alone. They exercise the talking substitutes.
struct StillMouth {
    QString artPrefix;
    QString expression;
    bool copies;
};
// Each art set has one row of either kind. A pair that is not listed counts as talking and needs
// four frames, with 1-3 differing from frame 0.
const QList<StillMouth> kStillMouths = {
    {"c1", "cry", true},       {"c1", "love", false}, {"nalia", "thinking", true},
    {"nalia", "shy", false},   {"c2", "laugh", true}, {"c2", "wink", false},
    {"c3", "surprised", true}, {"c3", "sad", false},  {"c4", "angry", true},
    {"c4", "shy", false},
};

QString artDir() {
    return AppPaths::resourceDir() + "/art";
}

// The neutral expression has no part of its own in the name: frame 2 of c1 is c1_close_2.png when
// neutral and c1_close_happy_2.png when happy.
QString frameFile(const QString &prefix, const QString &expression, int frame) {
    const QString base = expression == "neutral" ? QString(prefix + "_close")
                                                 : QString(prefix + "_close_" + expression);
    return artDir() + "/" + base + "_" + QString::number(frame) + ".png";
}

// An empty result means the expression talks.
std::optional<StillMouth> stillMouth(const QString &prefix, const QString &expression) {
    for (const StillMouth &still : kStillMouths) {
        if (still.artPrefix == prefix && still.expression == expression)
            return still;
    }
    return std::nullopt;
}

// A file that cannot be read gives an empty array, so two missing files would compare as equal.
QByteArray bytesOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Looks at every second pixel in both directions, a quarter of the picture, so a count of 300
// stands for roughly 1200 changed pixels. The second image must be at least as large as the first.
int differingPixels(const QImage &a, const QImage &b) {
    int count = 0;
    for (int y = 0; y < a.height(); y += 2) {
        for (int x = 0; x < a.width(); x += 2)
            count += a.pixel(x, y) != b.pixel(x, y);
    }
    return count;
}

// Tests a square of 8 by 8 pixels in each corner, all of it fully transparent. In an image 1024
// wide the right-hand squares start at 1016. The image must measure at least 8 pixels each way.
bool cornersTransparent(const QImage &image) {
    const int w = image.width();
    const int h = image.height();
    for (const QPoint &corner :
         {QPoint(0, 0), QPoint(w - 8, 0), QPoint(0, h - 8), QPoint(w - 8, h - 8)}) {
        for (int dy = 0; dy < 8; ++dy) {
            for (int dx = 0; dx < 8; ++dx) {
                if (qAlpha(image.pixel(corner + QPoint(dx, dy))) != 0)
                    return false;
            }
        }
    }
    return true;
}

void expectPortrait(const QString &path) {
    const QImage image(path);
    // A fatal failure leaves only this helper, so the calling test carries on with its next file.
    ASSERT_FALSE(image.isNull()) << path.toStdString();
    EXPECT_EQ(image.width(), image.height()) << path.toStdString();
    EXPECT_GE(image.width(), 768) << path.toStdString();
    EXPECT_TRUE(image.hasAlphaChannel()) << path.toStdString();
    EXPECT_TRUE(cornersTransparent(image)) << path.toStdString();
}

} // namespace

TEST(GeneratedAssets, EveryPortraitFrameTheLookupAsksForIsThere) {
    for (const QString &prefix : kArtPrefixes) {
        for (const QString &expression : kExpressions) {
            const auto still = stillMouth(prefix, expression);
            for (int frame = 0; frame < 4; ++frame) {
                const QString path = frameFile(prefix, expression, frame);
                // Frame 0 is needed in any case. For c1, "cry" has all four frames because its
                // copies are shipped, "love" has frame 0 alone, and "happy" has all four because
                // it talks.
                const bool expected = frame == 0 || !still || still->copies;
                EXPECT_EQ(QFile::exists(path), expected) << path.toStdString();
                if (expected)
                    expectPortrait(path);
            }
        }
    }
}

TEST(GeneratedAssets, TalkingExpressionsMoveTheirMouth) {
    for (const QString &prefix : kArtPrefixes) {
        for (const QString &expression : kExpressions) {
            // Still mouths have identical frames or none beyond the first, so they would fail the
            // comparison below.
            if (stillMouth(prefix, expression))
                continue;
            const QImage closed(frameFile(prefix, expression, 0));
            for (int frame = 1; frame < 4; ++frame) {
                const QString path = frameFile(prefix, expression, frame);
                EXPECT_NE(bytesOf(path), bytesOf(frameFile(prefix, expression, 0)))
                    << path.toStdString();
                // Visibly: a good patch of the picture changes, not a stray pixel.
                EXPECT_GT(differingPixels(closed, QImage(path)), 300) << path.toStdString();
            }
        }
    }
}

TEST(GeneratedAssets, StillMouthsAreCopiesOrMissing) {
    for (const StillMouth &still : kStillMouths) {
        const QByteArray closed = bytesOf(frameFile(still.artPrefix, still.expression, 0));
        // Without this check a missing frame 0 would equal its missing copies, and the test would
        // pass on nothing.
        ASSERT_FALSE(closed.isEmpty());
        for (int frame = 1; frame < 4; ++frame) {
            const QString path = frameFile(still.artPrefix, still.expression, frame);
            if (still.copies)
                EXPECT_EQ(bytesOf(path), closed) << path.toStdString();
            else
                EXPECT_FALSE(QFile::exists(path)) << path.toStdString();
        }
    }
}

TEST(GeneratedAssets, LegacyStageFramesAndAppIcons) {
    for (int frame = 0; frame < 4; ++frame) {
        // These are the same files as the neutral frames of the "nalia" set, here reached by their
        // fixed names.
        expectPortrait(artDir() + QString("/nalia_close_%1.png").arg(frame));
        const QImage wide(artDir() + QString("/nalia_wide_%1.png").arg(frame));
        ASSERT_FALSE(wide.isNull());
        EXPECT_GE(wide.height(), 768);
        EXPECT_GT(wide.width(), wide.height());
    }
    for (const QString icon : {"nalia_icon_1024", "appicon_emerald", "appicon_ruby",
                               "appicon_sapphire", "appicon_neon", "appicon_gold"}) {
        const QImage image(artDir() + "/" + icon + ".png");
        ASSERT_FALSE(image.isNull()) << icon.toStdString();
        EXPECT_EQ(image.size(), QSize(1024, 1024)) << icon.toStdString();
        EXPECT_TRUE(cornersTransparent(image)) << icon.toStdString();
    }
}

TEST(GeneratedAssets, IconThemesDifferInTint) {
    // The tile's colour at its upper left, where no portrait covers it.
    const auto tileColour = [](const QString &icon) {
        return QColor(QImage(artDir() + "/" + icon + ".png").pixel(180, 560));
    };
    const QColor ruby = tileColour("appicon_ruby");
    const QColor sapphire = tileColour("appicon_sapphire");
    const QColor emerald = tileColour("appicon_emerald");
    // Each icon is judged by two channels only, so a shade may be adjusted as long as its leading
    // colour stays ahead.
    EXPECT_GT(ruby.red(), ruby.blue());
    EXPECT_GT(sapphire.blue(), sapphire.red());
    EXPECT_GT(emerald.green(), emerald.red());
}

TEST(GeneratedAssets, InterfaceSoundsAreShortAudibleWavs) {
    for (const QString name : {"Pop", "Tink", "Glass", "Purr"}) {
        const QString path = AppPaths::resourceDir() + "/sounds/" + name + ".wav";
        // libsndfile expects the format field to be zero when a file is opened for reading, and
        // fills in the struct itself.
        SF_INFO info{};
        SNDFILE *file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
        // With no file to ask, sf_strerror(nullptr) gives the reason the last open failed.
        ASSERT_NE(file, nullptr) << path.toStdString() << ": " << sf_strerror(nullptr);
        // The format field holds the container and the sample coding together; the mask leaves the
        // container.
        EXPECT_EQ(info.format & SF_FORMAT_TYPEMASK, SF_FORMAT_WAV);
        EXPECT_EQ(info.channels, 1);
        const double seconds = double(info.frames) / info.samplerate;
        EXPECT_GT(seconds, 0.05) << name.toStdString();
        EXPECT_LT(seconds, 1.5) << name.toStdString();
        // A mono frame is a single float, so the frame count is also the buffer size.
        std::vector<float> samples(size_t(info.frames));
        EXPECT_EQ(sf_readf_float(file, samples.data(), info.frames), info.frames);
        sf_close(file);
        float peak = 0;
        // Samples are read as floats with full scale at 1, so a peak close to 1 points to clipping
        // and one below 0.1 to a sound that is hard to hear.
        for (float s : samples)
            peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.1f) << name.toStdString() << " is nearly silent";
        EXPECT_LT(peak, 0.999f) << name.toStdString() << " clips";
    }
}

TEST(GeneratedAssets, TheGeneratorWritesTheSameBytesEveryRun) {
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    QProcess generator;
    generator.start(QStringLiteral(NALIA_ARTGEN), {out.path()});
    // Also false when the program could not be started, not only when the 90 seconds run out.
    ASSERT_TRUE(generator.waitForFinished(90000));
    ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().toStdString();

    int compared = 0;
    QDirIterator files(out.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        // The output folder has the same layout as the resource folder, so a relative path names
        // the counterpart of each file.
        const QString relative = QDir(out.path()).relativeFilePath(path);
        EXPECT_EQ(bytesOf(path), bytesOf(AppPaths::resourceDir() + "/" + relative))
            << relative.toStdString();
        ++compared;
    }
    // Keeps a run that writes few or no files from passing with hardly anything compared. For
    // scale, the portrait frames expected above number 220 - 15 = 205.
    EXPECT_GT(compared, 200);
}

TEST(GeneratedAssets, GeneratorWithoutAnOutputFolderShowsItsUsage) {
    QProcess generator;
    generator.start(QStringLiteral(NALIA_ARTGEN), {});
    ASSERT_TRUE(generator.waitForFinished(30000));
    // Called without arguments, the generator must both fail and explain itself on the error
    // stream.
    EXPECT_NE(generator.exitCode(), 0);
    EXPECT_TRUE(generator.readAllStandardError().contains("usage"));
}
