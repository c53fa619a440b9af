#include "characters/FigureDiskCache.h"

#include "platform/StoreFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cstring>
#include <memory>

namespace {

// A picture's file: this tag, its width and height, then its rows of premultiplied ARGB.
constexpr char tag[4] = {'N', 'F', 'G', '1'};
constexpr qsizetype headerBytes = sizeof(tag) + 2 * sizeof(qint32);
constexpr qint32 largestSide = 16384;
const QString suffix = QStringLiteral(".figure");

} // namespace

FigureDiskCache::FigureDiskCache(QString folder)
    : m_folder(std::move(folder)) {
}

QString FigureDiskCache::defaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
           QStringLiteral("/figure");
}

QString FigureDiskCache::path(const QString &key) const {
    const QByteArray digest = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256);
    return m_folder + u'/' + QString::fromLatin1(digest.toHex()) + suffix;
}

// The picture is drawn from the file's pages as they lie in the system's cache, mapped
// privately: copying it out would touch every page of a fresh block of memory, which costs more
// than reading it.
std::optional<QImage> FigureDiskCache::find(const QString &key) const {
    auto file = std::make_unique<QFile>(path(key));
    if (!file->open(QIODevice::ReadOnly) || file->size() < headerBytes)
        return std::nullopt;
    uchar *bytes = file->map(0, file->size(), QFileDevice::MapPrivateOption);
    if (!bytes || std::memcmp(bytes, tag, sizeof(tag)) != 0)
        return std::nullopt;
    qint32 width = 0;
    qint32 height = 0;
    std::memcpy(&width, bytes + sizeof(tag), sizeof(width));
    std::memcpy(&height, bytes + sizeof(tag) + sizeof(width), sizeof(height));
    if (width < 1 || height < 1 || width > largestSide || height > largestSide ||
        file->size() != headerBytes + qsizetype(width) * height * 4)
        return std::nullopt;
    // The image owns the file, and with it the mapping, until its last copy goes.
    QFile *owner = file.release();
    return QImage(
        bytes + headerBytes, width, height, width * 4, QImage::Format_ARGB32_Premultiplied,
        [](void *mapped) { delete static_cast<QFile *>(mapped); }, owner);
}

void FigureDiskCache::keep(const QString &key, const QImage &image) const {
    const QImage picture = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull() || picture.width() > largestSide || picture.height() > largestSide ||
        !StoreFile::makePrivateFolder(m_folder))
        return;
    const qint32 width = picture.width();
    const qint32 height = picture.height();
    QByteArray bytes(tag, sizeof(tag));
    bytes.append(reinterpret_cast<const char *>(&width), sizeof(width));
    bytes.append(reinterpret_cast<const char *>(&height), sizeof(height));
    for (int y = 0; y < height; ++y)
        bytes.append(reinterpret_cast<const char *>(picture.constScanLine(y)), width * 4);
    if (StoreFile::writeAtomically(path(key), bytes))
        removeAllButTheNewest();
}

void FigureDiskCache::removeAllButTheNewest() const {
    const QFileInfoList pictures =
        QDir(m_folder).entryInfoList({u'*' + suffix}, QDir::Files | QDir::NoSymLinks, QDir::Time);
    for (qsizetype i = keptPictures; i < pictures.size(); ++i)
        QFile::remove(pictures.at(i).absoluteFilePath());
}
