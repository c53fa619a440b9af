#include "platform/SettingsFile.h"

#include "platform/StoreFile.h"

#include <QFileInfo>
#include <QSettings>
#include <QStringDecoder>

namespace SettingsFile {

namespace {

// QSettings writes UTF-8 text of "key=value" lines. Its parser stops short of some damage and
// takes much of the rest for keys, so a file is also unreadable when it is not such text at
// all, or when not one value can be read from it.
bool parses(const QString &path) {
    const std::optional<QByteArray> bytes = StoreFile::read(path);
    if (!bytes || bytes->trimmed().isEmpty())
        return true;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(*bytes);
    if (utf8.hasError() || text.contains(QChar::Null))
        return false;
    const QSettings settings(path, QSettings::IniFormat);
    return settings.status() != QSettings::FormatError && !settings.allKeys().isEmpty();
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
