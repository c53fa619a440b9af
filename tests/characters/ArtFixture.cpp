/*
 * Makes the two art folders and writes test images into them; a failed write is a fatal gtest
 * failure, but that ends only the helper, not the calling test.
 */
#include "ArtFixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

ArtFixture::ArtFixture() {
    QDir().mkpath(bundleDir());
    QDir().mkpath(projectDir());
}

void ArtFixture::paint(const QString &folder, const QString &file, const QColor &colour) {
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(colour);
    // Quality 100 keeps webp lossless, so colours survive exactly.
    ASSERT_TRUE(image.save(QDir(folder).filePath(file), nullptr, 100)) << file.toStdString();
}

void ArtFixture::copy(const QString &folder, const QString &from, const QString &to) {
    const QDir dir(folder);
    // QFile::copy does not overwrite, so the target name must still be free.
    ASSERT_TRUE(QFile::copy(dir.filePath(from), dir.filePath(to))) << to.toStdString();
}

void ArtFixture::paintFrames(const QString &prefix, const QList<int> &frames) const {
    for (const int index : frames)
        paint(bundleDir(), prefix + u'_' + QString::number(index) + u".png", frameColour(index));
}

QColor ArtFixture::frameColour(int index) {
    static const QList<QColor> colours = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    // There are four colours, so `index` must be 0 to 3.
    return colours.at(index);
}
