/*
 * Checks that pictures kept in a folder come back unchanged at a later start, and that files which
 * are damaged or foreign are passed over. The first three tests use FigureDiskCache alone; the
 * last one goes through FigureLayer, which writes the pieces of its first figure and lets a new
 * layer read them. A new object over the same temporary folder stands for the next start of the
 * program.
 */
#include "characters/FigureDiskCache.h"
#include "characters/FigureLayer.h"
#include "characters/PortraitPlacement.h"
#include "characters/StageScene.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

namespace {

QImage diskSample(QColor colour) {
    // The transparent patch makes the comparisons cover alpha as well as colour.
    QImage image(30, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    QPainter painter(&image);
    painter.fillRect(5, 5, 10, 4, Qt::transparent);
    return image;
}

QStringList filesIn(const QString &folder) {
    // Newest first, so two equal lists also mean that no older file was written again and moved to
    // the front.
    return QDir(folder).entryList(QDir::Files, QDir::Time);
}

void overwriteFile(const QString &path, const QByteArray &bytes) {
    // A failed ASSERT leaves only this helper; the calling test goes on.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray fileBytes(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A square figure, all of it opaque.
StageScene squareFigureScene() {
    QImage art(400, 400, QImage::Format_ARGB32_Premultiplied);
    art.fill(Qt::darkCyan);
    StageScene scene;
    scene.portrait = ArtFrame{art, QStringLiteral("test-neutral")};
    return scene;
}

PortraitPlacement placedAtBob(double bob) {
    PortraitPlacement placement;
    placement.frame = QSizeF(300, 300);
    placement.bob = bob;
    return placement;
}

} // namespace

TEST(FigureDiskCache, APictureKeptIsFoundPixelForPixelUnderItsKeyOnly) {
    QTemporaryDir dir;
    const FigureDiskCache disk(dir.path() + "/figure");
    EXPECT_EQ(disk.find("a"), std::nullopt) << "nothing kept yet";
    disk.keep("a", diskSample(Qt::red));
    EXPECT_EQ(disk.find("a"), diskSample(Qt::red));
    EXPECT_EQ(disk.find("b"), std::nullopt);
    EXPECT_EQ(FigureDiskCache(dir.path() + "/figure").find("a"), diskSample(Qt::red))
        << "found again by the next start";
    // Neither the group nor other users may read the folder.
    EXPECT_EQ(QFile(dir.path() + "/figure").permissions() & (QFile::ReadOther | QFile::ReadGroup),
              0);
}

TEST(FigureDiskCache, AFileThatIsNotAWholePictureOfOursIsNotUsed) {
    QTemporaryDir dir;
    const FigureDiskCache disk(dir.path());
    disk.keep("a", diskSample(Qt::red));
    // The folder holds just the file that keep wrote, so its name need not be known here.
    const QString path = dir.filePath(filesIn(dir.path()).constFirst());
    const QByteArray whole = fileBytes(path);
    // A file starts with a 12-byte header, which has a tag at its beginning and the width from
    // byte 4; the pixels follow. Here the size and the pixels stay valid, so only the tag can give
    // the file away.
    QByteArray otherTag = whole;
    otherTag[0] = 'X';
    // The length of the file stays right, so it has to be turned down by comparing the width with
    // that length.
    QByteArray huge = whole;
    huge[4] = char(0xff); // a width far beyond the file's size
    huge[7] = char(0x7f);
    const QList<std::pair<const char *, QByteArray>> cases = {
        {"empty", {}},           {"header only", whole.left(12)}, {"cut short", whole.chopped(1)},
        {"longer", whole + "x"}, {"another tag", otherTag},       {"a width beyond its size", huge},
    };
    for (const auto &[name, bytes] : cases) {
        overwriteFile(path, bytes);
        EXPECT_EQ(disk.find("a"), std::nullopt) << name;
    }
}

TEST(FigureDiskCache, OnlyTheNewestFewAreKept) {
    QTemporaryDir dir;
    const FigureDiskCache disk(dir.path());
    // Two more than are kept, so the oldest have to go. The hue 40 * i must stay below 360, which
    // holds while keptPictures is at most 7: the last i is then 8 and the hue 320.
    for (int i = 0; i < FigureDiskCache::keptPictures + 2; ++i)
        disk.keep(QString::number(i), diskSample(QColor::fromHsv(40 * i, 200, 200)));
    EXPECT_EQ(filesIn(dir.path()).size(), FigureDiskCache::keptPictures);
    EXPECT_EQ(disk.find("0"), std::nullopt);
    EXPECT_TRUE(disk.find(QString::number(FigureDiskCache::keptPictures + 1)));
}

TEST(FigureLayer, TheFirstFigureOfAStartIsMadeOfThePiecesTheLastStartKeptOnDisk) {
    QTemporaryDir dir;
    const StageScene scene = squareFigureScene();
    FigureLayer first;
    first.keepFirstOnDisk(FigureDiskCache(dir.path()));
    const QImage made = first.composite(scene, placedAtBob(0), 1).image;
    const QStringList pieces = filesIn(dir.path());
    EXPECT_EQ(pieces.size(), 3) << "two shadows and the picture";
    first.composite(scene, placedAtBob(5), 1);
    EXPECT_EQ(filesIn(dir.path()), pieces) << "later compositions stay in memory";

    FigureLayer next;
    next.keepFirstOnDisk(FigureDiskCache(dir.path()));
    // The disk was filled at bob 0 and this layer begins at bob 5, yet it must match what the
    // first layer draws at that step.
    EXPECT_EQ(next.composite(scene, placedAtBob(5), 1).image,
              first.composite(scene, placedAtBob(5), 1).image)
        << "at another step of the bob too";

    // What is on disk is what the next start shows, without drawing it again: every piece
    // turned magenta shows a magenta figure.
    for (const QString &piece : pieces) {
        const QString path = dir.filePath(piece);
        QByteArray bytes = fileBytes(path);
        // Starts behind the 12-byte header and goes pixel by pixel; in memory the four bytes are
        // blue, green, red and alpha on a little-endian machine, so this is opaque magenta.
        for (qsizetype i = 12; i + 3 < bytes.size(); i += 4)
            std::memcpy(bytes.data() + i, "\xff\x00\xff\xff", 4);
        overwriteFile(path, bytes);
    }
    FigureLayer third;
    third.keepFirstOnDisk(FigureDiskCache(dir.path()));
    const FigureLayer::Composite shown = third.composite(scene, placedAtBob(0), 1);
    // The middle of the 300-point figure, scaled to pixels and then shifted by the origin to
    // become a position inside the composed image.
    const QPoint centre = -shown.origin + (QPointF(150, 150) * shown.pixelsPerPoint).toPoint();
    EXPECT_EQ(shown.image.pixelColor(centre), QColor(Qt::magenta));
    EXPECT_EQ(made.pixelColor(centre), QColor(Qt::darkCyan));
}
