#include "platform/SettingsFile.h"

#include "platform/StoreFile.h"

#include <QFileInfo>
#include <QSettings>

namespace SettingsFile {

namespace {

bool parses(const QString &path) {
    return QSettings(path, QSettings::IniFormat).status() != QSettings::FormatError;
}

// Moves the file out of the way and starts the new one with every value read from it.
std::optional<QString> keepAside(const QString &path) {
    const std::optional<QString> aside = StoreFile::moveAside(path);
    if (!aside)
        return std::nullopt;
    const QSettings old(*aside, QSettings::IniFormat);
    QSettings fresh(path, QSettings::IniFormat);
    for (const QString &key : old.allKeys())
        fresh.setValue(key, old.value(key));
    return aside;
}

Prepared keepUnreadable(const QString &path) {
    const Prepared prepared{true, keepAside(path)};
    if (prepared.keptAs)
        qWarning("The settings file %s could not be read; it was kept as %s.", qUtf8Printable(path),
                 qUtf8Printable(*prepared.keptAs));
    else
        qWarning("The settings file %s could not be read nor moved aside; it is left as it is, "
                 "and changed settings are not saved.",
                 qUtf8Printable(path));
    return prepared;
}

void makePrivate(const QString &path) {
    QFile file(path);
    if (file.exists())
        StoreFile::narrowToOwner(path);
    else
        file.open(QIODevice::WriteOnly | QIODevice::NewOnly, StoreFile::privateFile);
}

} // namespace

Prepared prepare(const QString &path) {
    StoreFile::makePrivateFolder(QFileInfo(path).absolutePath());
    const Prepared prepared = parses(path) ? Prepared{} : keepUnreadable(path);
    makePrivate(path);
    return prepared;
}

} // namespace SettingsFile
