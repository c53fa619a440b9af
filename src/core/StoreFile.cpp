/*
 * Reads whole files, replaces them in one step and renames unreadable ones out of the way.
 * Failures are reported through the return value and are not logged here.
 */
#include "core/StoreFile.h"

#include <QDateTime>
#include <QFile>
#include <QSaveFile>

namespace StoreFile {

std::optional<QByteArray> read(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

bool writeAtomically(const QString &path, const QByteArray &bytes, QString *error) {
    QSaveFile file(path);
    // The order matters: commit() runs only after every byte was accepted. Without it QSaveFile
    // drops its temporary file and the old one stays.
    const bool written =
        file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    if (!written && error)
        *error = file.errorString();
    return written;
}

QString asideStamp() {
    return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
}

std::optional<QString> moveAside(const QString &path) {
    const QString base = path + QStringLiteral(".unreadable-") + asideStamp();
    // Stamps count whole seconds, so a second file set aside within the same second gets "-2" at
    // its end.
    QString target = base;
    for (int n = 2; QFile::exists(target); ++n)
        target = base + QLatin1Char('-') + QString::number(n);
    if (!QFile::rename(path, target))
        return std::nullopt;
    return target;
}

} // namespace StoreFile
