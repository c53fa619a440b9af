/*
 * Pins down which image file stands behind a character's face and mouth frame, and what is kept in
 * memory afterwards. Most tests write tiny one-colour images, ask CharacterArt for a picture, and
 * tell from the pixel colour which file was drawn. Tests on the shared fixture use one incomplete
 * art set to cover substitution and the fall back to neutral; the others build their own folders
 * for look-up order, remembered misses, the memory bound and work done on a worker. Images have to
 * be written before their first look-up, because a miss is remembered.
 */
#include "characters/CharacterArt.h"
#include "ArtFixture.h"
#include "CharacterTesting.h"
#include "platform/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <gtest/gtest.h>

namespace {

// Leo's (art set "c2") incomplete art:
//   neutral    frames 0-3, all different          talks
//   happy      frame 0 only                       does not talk
//   laugh      frames 1-3 byte copies of frame 0  does not talk
//   wink       frames 0, 2, 3; frame 1 missing    talks
//   sad        frames 0, 3; frame 2 a copy of 0   talks
//   others     no art
class CharacterArtTest : public testing::Test {
protected:
    void SetUp() override {
        fixture.paintFrames("c2_close", {0, 1, 2, 3});
        fixture.paintFrames("c2_close_happy", {0});
        fixture.paintFrames("c2_close_laugh", {0});
        // The copies exist as files but show no other mouth than frame 0, which has to be painted
        // before it can be copied.
        for (const char *copy :
             {"c2_close_laugh_1.png", "c2_close_laugh_2.png", "c2_close_laugh_3.png"})
            ArtFixture::copy(fixture.bundleDir(), "c2_close_laugh_0.png", copy);
        fixture.paintFrames("c2_close_wink", {0, 2, 3});
        fixture.paintFrames("c2_close_sad", {0, 3});
        ArtFixture::copy(fixture.bundleDir(), "c2_close_sad_0.png", "c2_close_sad_2.png");
    }

    ArtFixture fixture;
    // Declared after the fixture because members are built in that order and this one needs its
    // folder paths. It is built before SetUp paints anything, so art has to be looked up on demand
    // and not in the constructor.
    CharacterArt art{{fixture.bundleDir(), fixture.projectDir()}};
};

} // namespace

TEST_F(CharacterArtTest, TalksOnlyWithAFrameThatDiffersFromTheClosedOne) {
    // One frame from 1 to 3 that differs from frame 0 is enough: sad talks through frame 3 alone,
    // while laugh has all four files and still does not talk.
    const QList<std::pair<FaceExpression, bool>> cases = {
        {neutral, true}, {happy, false}, {laugh, false},
        {wink, true},    {sad, true},    {surprised, false},
    };
    for (const auto &[expression, talks] : cases)
        EXPECT_EQ(art.talks("c2", expression), talks) << expression.rawValue().toStdString();
}

TEST_F(CharacterArtTest, EffectiveIndexSkipsMissingAndCopiedFrames) {
    struct Case {
        FaceExpression expression;
        int asked;
        int drawn;
    };
    // Nothing is clamped here: -1 comes back as -1. For sad 1, frame 1 is missing and frame 2 is a
    // copy, so 3 is drawn. Without a different frame the asked number stays, even where its file
    // is missing, as with happy 2.
    const QList<Case> cases = {
        {neutral, 0, 0},   {neutral, 2, 2}, {neutral, -1, -1},
        {wink, 1, 2}, // missing frame 1: the next different frame in the order 2, 3, 1
        {wink, 3, 3},      {sad, 2, 3},   // frame 2 is a copy of frame 0
        {sad, 1, 3},       {laugh, 1, 1}, // all copies: nothing better, keep the asked number
        {laugh, 3, 3},     {happy, 2, 2}, // only frame 0
        {surprised, 2, 2},                // no art at all
    };
    for (const Case &c : cases)
        EXPECT_EQ(art.effectiveIndex("c2", c.expression, c.asked), c.drawn)
            << c.expression.rawValue().toStdString() << " frame " << c.asked;
}

TEST_F(CharacterArtTest, FrameBaseNamesTheImageThatIsDrawn) {
    struct Case {
        FaceExpression expression;
        int asked;
        QString base;
    };
    // Unlike effectiveIndex, this brings the asked number into 0 to 3, and it names a file that
    // exists. A face without art takes the neutral prefix but keeps its mouth: surprised 2 becomes
    // neutral 2.
    const QList<Case> cases = {
        {neutral, 1, "c2_close_1"},      {wink, 1, "c2_close_wink_2"},
        {sad, 9, "c2_close_sad_3"},      // clamped to 3
        {happy, -4, "c2_close_happy_0"}, // clamped to 0
        {surprised, 2, "c2_close_2"},    // no art: neutral
        {thinking, 0, "c2_close_0"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(art.frameBase("c2", c.expression, c.asked), c.base)
            << c.expression.rawValue().toStdString();
}

TEST_F(CharacterArtTest, FrameSubstitutesAndFallsBackToNeutral) {
    struct Case {
        FaceExpression expression;
        int asked;
        QString identity;
        int shownFrame;
    };
    // The identity names the face that was drawn, not the one asked for, and leaves out the frame
    // number: wink 1 is drawn from frame 2 and is still "c2-wink".
    const QList<Case> cases = {
        {wink, 1, "c2-wink", 2},         // missing frame replaced by the next different one
        {happy, 3, "c2-happy", 0},       // missing frame with no substitute: the closed one
        {surprised, 2, "c2-neutral", 2}, // no art: neutral, same mouth
        {neutral, 7, "c2-neutral", 3},
    };
    for (const Case &c : cases) {
        const std::optional<ArtFrame> frame = art.frame("c2", c.expression, c.asked);
        ASSERT_TRUE(frame) << c.expression.rawValue().toStdString();
        EXPECT_EQ(frame->identity, c.identity);
        EXPECT_EQ(frame->image.pixelColor(0, 0), ArtFixture::frameColour(c.shownFrame))
            << c.identity.toStdString() << " frame " << c.asked;
    }

    EXPECT_FALSE(art.frame("c3", happy, 0)) << "Zane has no art at all";
}

TEST_F(CharacterArtTest, TalkingExpressionUsesTheFirstSubstituteThatTalks) {
    const QList<std::pair<FaceExpression, FaceExpression>> cases = {
        {neutral, neutral},  {wink, wink}, {sad, sad}, {happy, neutral}, // only a closed frame
        {laugh, wink}, // laugh: happy does not talk, wink does
        {shy, wink},         {love, wink}, {cry, sad}, {surprised, neutral}, // happy does not talk
        {thinking, neutral},
    };
    for (const auto &[expression, talking] : cases)
        EXPECT_EQ(art.talkingExpression("c2", expression), talking)
            << expression.rawValue().toStdString();

    // Even a character without any art gets a face as answer, although frame() has nothing to draw
    // for it.
    EXPECT_EQ(art.talkingExpression("c3", love), neutral) << "nothing talks";
}

TEST_F(CharacterArtTest, AvailableListsExpressionsWithAClosedFrameInCaseOrder) {
    // The closed frame alone decides: happy is listed with no other frame, and wink despite its
    // missing frame 1.
    const QList<FaceExpression> expected = {neutral, happy, laugh, wink, sad};
    EXPECT_EQ(art.available("c2"), expected);
    EXPECT_TRUE(art.available("c4").isEmpty());
}

TEST_F(CharacterArtTest, RepeatedLookUpsAnswerFromMemory) {
    const auto ask = [this] {
        QStringList answers;
        for (const FaceExpression expression : FaceExpression::allCases()) {
            answers << art.talkingExpression("c2", expression).rawValue()
                    << art.frameBase("c2", expression, 1);
        }
        return answers;
    };
    // The first round fills the memory for every expression, and the frame below does so for one
    // picture. Both must come before the folder is deleted, since after that only remembered
    // answers are left.
    const QStringList first = ask();
    const std::optional<ArtFrame> winking = art.frame("c2", wink, 1);
    ASSERT_TRUE(QDir(fixture.bundleDir()).removeRecursively());

    EXPECT_EQ(ask(), first) << "the stuck guard asks every tick and must not need the files";
    // Asked for as frame 1 but drawn from frame 2, so the substitution has to be remembered along
    // with the picture.
    const std::optional<ArtFrame> again = art.frame("c2", wink, 1);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->image, winking->image);
}

TEST(CharacterArt, DefaultCharacterDrawsArtSetC1UnderItsOwnID) {
    ArtFixture fixture;
    // A character's ID and its art set are separate names: nalia reads c1 files yet keeps its own
    // ID in the identity. An unknown ID reads c1 as well, while bella reads a set that has no
    // files here.
    fixture.paintFrames("c1_close_happy", {0, 1, 2, 3});
    CharacterArt art({fixture.bundleDir()});

    const auto frame = art.frame("nalia", FaceExpression::happy, 2);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->identity, "nalia-happy");
    EXPECT_EQ(frame->image.pixelColor(0, 0), ArtFixture::frameColour(2));
    EXPECT_EQ(art.frameBase("unknown", FaceExpression::happy, 1), "c1_close_happy_1");
    EXPECT_FALSE(art.frame("bella", FaceExpression::happy, 2)) << "Bella draws the set \"nalia\"";
}

TEST(CharacterArt, WebpBeforePngAndTheProgramsArtBeforeTheProjects) {
    ASSERT_TRUE(QImageWriter::supportedImageFormats().contains("webp"))
        << "the Qt image-format plugins (webp) are not installed";
    ArtFixture fixture;
    const QString bundle = fixture.bundleDir();
    const QString project = fixture.projectDir();
    ArtFixture::paint(bundle, "c4_close_0.png", Qt::red);
    ArtFixture::paint(bundle, "c4_close_0.webp", Qt::blue);
    ArtFixture::paint(bundle, "c4_close_1.png", Qt::red);
    ArtFixture::paint(project, "c4_close_1.webp", Qt::blue);
    ArtFixture::paint(project, "c4_close_2.png", Qt::green);
    CharacterArt art({bundle, project});

    const QList<std::pair<QString, QColor>> cases = {
        {"c4_close_0", Qt::blue}, // webp wins in the same folder
        {"c4_close_1", Qt::red},  // any file of the program's art wins over the project's
        {"c4_close_2", Qt::green},
    };
    for (const auto &[base, colour] : cases)
        EXPECT_EQ(art.load(base).pixelColor(0, 0), colour) << base.toStdString();
    QFile webp(QDir(bundle).filePath("c4_close_0.webp"));
    ASSERT_TRUE(webp.open(QIODevice::ReadOnly));
    // The raw bytes come from the same file that load() chose, so a caller gets webp data here and
    // not png.
    EXPECT_EQ(art.fileData("c4_close_0"), webp.readAll());
}

TEST(CharacterArt, AnImageMissIsRememberedButAFileMissIsNot) {
    ArtFixture fixture;
    CharacterArt art({fixture.bundleDir()});
    // Both look-ups have to fail before the file exists. Once it appears, only fileData() sees it:
    // art added later does not show under a name this object has already failed to load.
    EXPECT_TRUE(art.load("c2_close_0").isNull());
    EXPECT_EQ(art.fileData("c2_close_0"), std::nullopt);

    ArtFixture::paint(fixture.bundleDir(), "c2_close_0.png", Qt::red);
    EXPECT_TRUE(art.load("c2_close_0").isNull()) << "a miss holds for the life of the process";
    EXPECT_TRUE(art.fileData("c2_close_0").has_value()) << "file data is looked up again";
}

TEST(CharacterArt, AFileThatDoesNotDecodeIsSkipped) {
    ArtFixture fixture;
    QFile broken(QDir(fixture.bundleDir()).filePath("c2_close_0.webp"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not an image");
    broken.close();
    ArtFixture::paint(fixture.bundleDir(), "c2_close_0.png", Qt::green);
    CharacterArt art({fixture.bundleDir()});

    // The two calls part here: load() goes on from the broken webp to the png, while fileData()
    // hands out the first file found without checking that it decodes.
    EXPECT_EQ(art.load("c2_close_0").pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(art.fileData("c2_close_0"), QByteArray("not an image"));
}

TEST(CharacterArt, SharedLooksInTheProgramsArtThenTheProjectsAssets) {
    qputenv("NALIA_PROJECT_DIR", "/srv/nalia-src");
    // The variable is read anew on each call, as the shorter answer after qunsetenv shows.
    EXPECT_EQ(CharacterArt::defaultFolders(),
              QStringList({AppPaths::resourceDir() + "/art", "/srv/nalia-src/Assets"}));
    qunsetenv("NALIA_PROJECT_DIR");
    EXPECT_EQ(CharacterArt::defaultFolders(), QStringList({AppPaths::resourceDir() + "/art"}));
}

TEST(CharacterArt, DecodedFramesStayWithinTheirBoundAndTheFramesOfOneFaceStayDecoded) {
    ArtFixture fixture;
    const QList<QString> prefixes = {"c2_close", "c2_close_happy", "c2_close_sad"};
    for (const QString &prefix : prefixes)
        fixture.paintFrames(prefix, {0, 1, 2, 3});
    const qsizetype frameBytes = QImage(fixture.bundleDir() + "/c2_close_0.png").sizeInBytes();
    const qsizetype bound = 5 * frameBytes; // one face's four mouth frames and a spare
    CharacterArt art({fixture.bundleDir()}, bound);

    // Twelve frames go through room for five, so the sixth, happy frame 1, already forces one out.
    // Later rounds ask again for dropped frames, which must come back in the right colour.
    for (int round = 0; round < 3; ++round) {
        for (const FaceExpression expression : {neutral, happy, sad}) {
            for (int index = 0; index <= 3; ++index) {
                const auto frame = art.frame("c2", expression, index);
                ASSERT_TRUE(frame);
                EXPECT_EQ(frame->image.pixelColor(0, 0), ArtFixture::frameColour(index))
                    << "a frame decoded again after it was dropped is the same picture";
                EXPECT_LE(art.decodedBytes(), bound);
            }
        }
    }

    // An image decoded anew gets a new cacheKey() even if its pixels are equal, so equal keys show
    // that the kept one was used. The four frames of this face fit the bound together, so asking
    // for them in turn must not drop any.
    QList<qint64> first;
    for (int index = 0; index <= 3; ++index)
        first << art.frame("c2", neutral, index)->image.cacheKey();
    for (int round = 0; round < 3; ++round) {
        for (int index = 0; index <= 3; ++index)
            EXPECT_EQ(art.frame("c2", neutral, index)->image.cacheKey(), first.at(index))
                << "speaking must not decode the frames of its face again";
    }
}

TEST(CharacterArt, WhetherAFaceExistsIsReadFromTheFileHeaderWithoutDecoding) {
    ArtFixture fixture;
    fixture.paintFrames("c2_close", {0});
    // A valid header whose image data is cut off.
    QImage big(64, 64, QImage::Format_ARGB32);
    big.fill(Qt::magenta);
    const QString truncated = QDir(fixture.bundleDir()).filePath("c2_close_happy_0.png");
    ASSERT_TRUE(big.save(truncated));
    QFile file(truncated);
    // A png's signature and header chunk take the first 33 bytes, so 60 leave the size readable
    // but not the picture.
    ASSERT_TRUE(file.resize(60));
    CharacterArt art({fixture.bundleDir()});

    const QList<FaceExpression> expected = {neutral, happy};
    EXPECT_EQ(art.available("c2"), expected);
    EXPECT_EQ(art.decodedBytes(), 0) << "knowing that a face exists decodes nothing";
    // The first call here that tries to decode, so it has to come after the check that no bytes
    // are held.
    EXPECT_TRUE(art.load("c2_close_happy_0").isNull());

    const auto shown = art.frame("c2", happy, 0);
    ASSERT_TRUE(shown) << "a face that does not decode shows the neutral one";
    EXPECT_EQ(shown->identity, "c2-neutral");
    EXPECT_EQ(shown->image.pixelColor(0, 0), ArtFixture::frameColour(0));
}

// Whether the process has mapped a library whose file name contains `name`.
bool libraryMapped(const char *name) {
    // Linux lists here the files mapped into the process with their paths, loaded shared libraries
    // among them. If the list cannot be opened, the answer is false.
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

TEST(CharacterArt, FindingAndDecodingAFrameLoadsNoUnrelatedImageFormat) {
    // The TIFF plugin reads nothing the art is made of.
    const char *unrelated = "imageformats/libqtiff";
    // A plugin loaded earlier stays mapped, so the check at the end would say nothing about this
    // test.
    if (libraryMapped(unrelated))
        GTEST_SKIP() << "an earlier test in this process loaded every image format";
    // The program's own art: writing a picture in this process would load every format.
    ArtFixture fixture;
    CharacterArt art({AppPaths::resourceDir() + QStringLiteral("/art"), fixture.projectDir()});

    EXPECT_TRUE(art.has("nalia", neutral));
    art.preload("c1_close_0");
    EXPECT_FALSE(art.load("c1_close_0").isNull());
    // A search that finds nothing must not reach for the other formats either.
    EXPECT_TRUE(art.load("c1_close_9").isNull()) << "no such file";
    EXPECT_FALSE(libraryMapped(unrelated));
}

TEST(CharacterArt, AFrameDecodedAheadOnAWorkerIsTakenInByTheNextLoad) {
    ArtFixture fixture;
    fixture.paintFrames("c2_close", {0, 1});
    CharacterArt art({fixture.bundleDir()});
    const qsizetype frameBytes = QImage(fixture.bundleDir() + "/c2_close_0.png").sizeInBytes();

    art.preload("c2_close_0");
    EXPECT_EQ(art.load("c2_close_0").pixelColor(0, 0), ArtFixture::frameColour(0));
    EXPECT_EQ(art.decodedBytes(), frameBytes);

    art.preload("c2_close_1");
    art.preload("c2_close_2"); // one at a time: this one is not decoded ahead
    // Frame 0 is already in memory, but this load also takes in the worker's frame 1, which is why
    // two frames are counted before anyone has asked for the second.
    EXPECT_EQ(art.load("c2_close_0").pixelColor(0, 0), ArtFixture::frameColour(0));
    EXPECT_EQ(art.decodedBytes(), 2 * frameBytes) << "a frame decoded ahead but not yet asked for";

    // A preload without a file leaves nothing behind, neither an image nor counted bytes.
    art.preload("c2_close_7");
    EXPECT_TRUE(art.load("c2_close_7").isNull()) << "no such file";
    EXPECT_EQ(art.decodedBytes(), 2 * frameBytes);
}

TEST(CharacterArt, ACardPictureFillsItsTileAndIsKeptApartFromTheDecodedFrames) {
    ArtFixture fixture;
    QImage wide(40, 20, QImage::Format_RGB32);
    wide.fill(Qt::red);
    ASSERT_TRUE(wide.save(QDir(fixture.bundleDir()).filePath("c2_close_0.png")));
    fixture.paintFrames("c2_close_happy", {0, 1});
    // Room for exactly one wide picture, 40 x 20 pixels of 4 bytes or 3200 bytes, so the happy
    // frames below leave no space for it among the decoded frames.
    CharacterArt art({fixture.bundleDir()}, wide.sizeInBytes());

    // The tile is 20 x 20 pixels. Covering it takes the larger of the scales 20/40 and 20/20, so
    // the picture stays 40 x 20 and the overhang is not cropped.
    const QImage card = art.cardPicture("c2", QSizeF(10, 10), 2);
    EXPECT_EQ(card.size(), QSize(40, 20)) << "covers the 10-point tile at 2 pixels a point";
    EXPECT_EQ(card.pixelColor(20, 10), QColor(Qt::red));

    art.frame("c2", happy, 0);
    art.frame("c2", happy, 1);
    const qsizetype decoded = art.decodedBytes();
    EXPECT_EQ(art.cardPicture("c2", QSizeF(10, 10), 2).cacheKey(), card.cacheKey())
        << "a card drawn again does not decode its face again";
    EXPECT_EQ(art.decodedBytes(), decoded);
    EXPECT_TRUE(art.cardPicture("c3", QSizeF(10, 10), 2).isNull()) << "Zane has no art";
}

// The carousel's pictures: the happy face, or the neutral one where there is no happy face,
// made on a worker and kept, so that the next card of that face is there at once.
TEST(CharacterArt, ACardPictureOfAFaceIsMadeOnAWorkerAndKept) {
    ArtFixture fixture;
    ArtFixture::paint(fixture.bundleDir(), "c2_close_0.png", Qt::red);
    ArtFixture::paint(fixture.bundleDir(), "c2_close_happy_0.png", Qt::magenta);
    ArtFixture::paint(fixture.bundleDir(), "c1_close_0.png", Qt::blue);
    CharacterArt art({fixture.bundleDir()});
    const auto card = [&art](const char *id) {
        QFuture<QImage> later = art.cardPictureLater(id, happy, QSizeF(10, 10), 2);
        later.waitForFinished();
        return later.result();
    };
    EXPECT_EQ(card("c2").pixelColor(10, 10), QColor(Qt::magenta)) << "the happy face";
    // Small art is scaled up to the tile: the 2 x 2 source becomes 20 x 20, from 10 points at 2
    // pixels each.
    EXPECT_EQ(card("c2").size(), QSize(20, 20));
    EXPECT_EQ(card("c1").pixelColor(10, 10), QColor(Qt::blue)) << "no happy face: neutral";
    EXPECT_TRUE(card("c3").isNull()) << "Zane has no art";
    // Nothing waits for this future, so it is finished only because the picture was made by an
    // earlier call.
    EXPECT_TRUE(art.cardPictureLater("c2", happy, QSizeF(10, 10), 2).isFinished()) << "kept";
}
