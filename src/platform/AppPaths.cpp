/*
 * Asks QStandardPaths for the per-user folders, preparing the data folder once, and looks for the
 * read-only resources relative to the running program.
 */
#include "platform/AppPaths.h"

#include "platform/StoreFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace AppPaths {

QString dataDir() {
    // The static's initializer runs once, even when first calls come from several threads, so
    // later calls neither look up nor prepare the folder again.
    static const QString dir = [] {
        const QString path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        StoreFile::makePrivateFolder(path);
        return path;
    }();
    return dir;
}

QString configDir() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

QString desktopDir() {
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

QString documentsDir() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString musicDir() {
    return QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
}

QString resourceDir() {
    const QString beside =
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../share/nalia");
    if (QFileInfo(beside).isDir())
        return QDir::cleanPath(beside);
    // A path fixed at compile time, returned without a check that it exists.
    return QStringLiteral(NALIA_BUILD_SHARE_DIR);
}

} // namespace AppPaths
