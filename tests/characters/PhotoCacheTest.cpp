/*
 * Checks that PhotoCache decodes photos upright and no larger than needed, shares a decoding
 * between calls, and looks at a file again only once recheckMs has passed. The photos are real
 * files in a temporary folder, and the tests move the clock by hand, so none of them sleeps. Equal
 * cacheKeys mean that the same decoding was returned.
 */
#include "characters/PhotoCache.h"

#include <QDir>
#include <QImageWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A photo cache on a clock the test moves, over pictures in a temporary folder.
class PhotoCacheTest : public testing::Test {
protected:
    // Returns the full path. The turn is stored as the file's orientation, while the pixels are
    // written as given.
    QString write(const QString &name, QSize size, const QColor &colour,
                  QImageIOHandler::Transformations turn = QImageIOHandler::TransformationNone) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        QImageWriter writer(folder.filePath(name));
        writer.setTransformation(turn);
        writer.setQuality(100);
        EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
        return folder.filePath(name);
    }

    QTemporaryDir folder;
    qint64 now = 0;
    // Reads now at each call, so changing the member moves the cache's clock.
    PhotoCache cache{[this] { return now; }};
};

} // namespace

TEST_F(PhotoCacheTest, DecodesUprightAndOnlyAsLargeAsTheStageNeeds) {
    const QString path = write("wide.png", {2000, 1000}, Qt::blue);
    // The photo has to cover the stage, so the larger scale wins: the width needs 300/2000 = 0.15
    // and the height 200/1000 = 0.2, which gives 400 x 200.
    const QImage photo = cache.image(path, {300, 200});
    EXPECT_EQ(photo.size(), QSize(400, 200));
    EXPECT_EQ(photo.pixelColor(10, 10), QColor(Qt::blue));
    // A bigger stage gets a bigger decoding; a picture is never enlarged.
    EXPECT_EQ(cache.image(path, {800, 300}).size(), QSize(800, 400));
    // Covering this stage would take a scale of 5, but the scale stops at 1.
    EXPECT_EQ(cache.image(path, {5000, 5000}).size(), QSize(2000, 1000));

    const QString turned =
        write("turned.jpg", {60, 20}, Qt::red, QImageIOHandler::TransformationRotate90);
    // Without a size the whole picture is decoded, and the quarter turn makes 60 x 20 into 20 x
    // 60.
    EXPECT_EQ(cache.image(turned, {}).size(), QSize(20, 60));
    EXPECT_TRUE(cache.image(QString(), {}).isNull());
}

TEST_F(PhotoCacheTest, SharesOneDecodingAndSeesAReplacedPhoto) {
    const QString path = write("photo.png", {40, 30}, Qt::blue);
    const QImage first = cache.image(path, {40, 30});
    EXPECT_EQ(cache.image(path, {40, 30}).cacheKey(), first.cacheKey());

    write("photo.png", {41, 30}, Qt::green); // another size, so another file
    // One millisecond short of the recheck the old decoding is still returned, although the file
    // has changed.
    now += PhotoCache::recheckMs - 1;
    EXPECT_EQ(cache.image(path, {40, 30}).cacheKey(), first.cacheKey());
    now += 1;
    EXPECT_EQ(cache.image(path, {40, 30}).pixelColor(0, 0), QColor(Qt::green));
}

TEST_F(PhotoCacheTest, LooksForAMissingPhotoAgainEveryTwoSeconds) {
    const QString path = folder.filePath("later.png");
    EXPECT_TRUE(cache.image(path, {10, 10}).isNull());
    write("later.png", {10, 10}, Qt::red);
    now += PhotoCache::recheckMs - 1;
    // A miss is remembered just like a photo, so the new file stays unseen until the recheck is
    // due.
    EXPECT_TRUE(cache.image(path, {10, 10}).isNull());
    now += 1;
    EXPECT_EQ(cache.image(path, {10, 10}).pixelColor(0, 0), QColor(Qt::red));

    // Creates an empty file: one that exists but holds no picture gives a null image too.
    QFile(folder.filePath("notes.png")).open(QIODevice::WriteOnly);
    EXPECT_TRUE(cache.image(folder.filePath("notes.png"), {10, 10}).isNull());
}

TEST_F(PhotoCacheTest, KeepsTheTwoLatestPhotos) {
    const QString a = write("a.png", {10, 10}, Qt::red);
    const QString b = write("b.png", {10, 10}, Qt::green);
    const QString c = write("c.png", {10, 10}, Qt::blue);
    const qint64 keyA = cache.image(a, {}).cacheKey();
    const qint64 keyB = cache.image(b, {}).cacheKey();
    EXPECT_EQ(cache.image(a, {}).cacheKey(), keyA); // a is now the latest
    cache.image(c, {});
    // a has to be checked before b, because decoding b again pushes out another photo, and that
    // would be a if it had not just been used.
    EXPECT_EQ(cache.image(a, {}).cacheKey(), keyA);
    EXPECT_NE(cache.image(b, {}).cacheKey(), keyB); // b went first and was decoded again
}
