/*
 * Reads, replaces and sets aside whole files, and keeps files and folders to their owner. A
 * replacement is written to a temporary beside the target, synced to disk and only then renamed
 * over it, so each step depends on the success of the one before. Folders are made from the
 * topmost missing one down, and trust in a file is judged from its opened handle. Failures come
 * back as false or nothing, some with a text for the caller.
 */
#include "platform/StoreFile.h"

#include "platform/InterruptedSaves.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace StoreFile {

namespace {

// A folder needs the execute bit to be entered: 0600 for files becomes 0700 here.
constexpr QFile::Permissions privateFolder = privateFile | QFile::ExeOwner;
constexpr QFile::Permissions groupOrOthers = QFile::ReadGroup | QFile::WriteGroup |
                                             QFile::ExeGroup | QFile::ReadOther |
                                             QFile::WriteOther | QFile::ExeOther;

// Climbs until it meets a folder that exists, then creates the missing ones on the way back. For
// /home/u/a/b with only /home/u there, it makes a and then b. The file system root is its own
// parent, which ends the climb if even that is no folder.
bool createMissingFolders(const QString &path) {
    const QFileInfo folder(path);
    if (folder.isDir())
        return true;
    const QString parent = folder.absolutePath();
    if (parent == folder.absoluteFilePath() || !createMissingFolders(parent))
        return false;
    // mkdir also fails when another process made the folder in the meantime; that counts as
    // success, while a plain file of that name does not.
    return QDir().mkdir(path, privateFolder) || QFileInfo(path).isDir();
}

// Writes the new contents and waits until they are on disk, so that the rename that follows
// can never put an empty or partial file in the target's place.
bool fill(QTemporaryFile &file, const QByteArray &bytes, QString *error) {
    // The flush has to come before the fsync below: it passes Qt's own buffer to the system, and
    // fsync covers only what the system already has.
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush()) {
        *error = file.errorString();
        return false;
    }
    if (::fsync(file.handle()) != 0) {
        *error = qt_error_string(errno);
        return false;
    }
    return true;
}

// Puts the finished temporary in the place of `target` in one step.
bool moveOver(QTemporaryFile &file, const QString &target, QString *error) {
    // Asking for the name gives an unnamed temporary its name beside the target.
    const QString temporary = file.fileName();
    // std::rename replaces an existing target in one step, whereas QFile::rename refuses when the
    // target exists.
    if (std::rename(QFile::encodeName(temporary).constData(),
                    QFile::encodeName(target).constData()) != 0) {
        *error = qt_error_string(errno);
        return false;
    }
    // After the rename the temporary's old name is no longer ours to delete. On the failure paths
    // automatic removal stays on, so the leftover goes when `file` is destroyed.
    file.setAutoRemove(false);
    return true;
}

QString whyUntrusted(const struct stat &status) {
    // Mode 0644 passes, since others may only read; 0664 is refused for its group write bit.
    if (!S_ISREG(status.st_mode))
        return QStringLiteral("it is not a plain file");
    if (status.st_uid != ::geteuid())
        return QStringLiteral("it belongs to another user");
    if (status.st_mode & (S_IWGRP | S_IWOTH))
        return QStringLiteral("users other than its owner may change it");
    return {};
}

} // namespace

std::optional<QByteArray> read(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // An empty file gives an empty array, which callers can tell from the nothing of a failed
    // open.
    return file.readAll();
}

std::optional<QByteArray> readTrusted(const QString &path, QString *refusal) {
    // Opening a pipe would wait for a writer: only plain files are opened at all.
    if (!QFileInfo(path).isFile()) {
        // A missing path leaves `refusal` untouched, so the caller should pass in an empty string.
        if (QFileInfo::exists(path))
            *refusal = QStringLiteral("it is not a plain file");
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    struct stat status {};
    if (::fstat(file.handle(), &status) != 0) {
        *refusal = QStringLiteral("its owner cannot be told");
        return std::nullopt;
    }
    *refusal = whyUntrusted(status);
    if (!refusal->isEmpty())
        return std::nullopt;
    return file.readAll();
}

void narrowToOwner(const QString &path) {
    // 0755 becomes 0700 and 0644 becomes 0600; a mode without group or other bits is not set
    // again.
    const QFile::Permissions permissions = QFileInfo(path).permissions();
    if (permissions & groupOrOthers)
        QFile::setPermissions(path, permissions & ~groupOrOthers);
}

bool makePrivateFolder(const QString &path) {
    const QString folder = QDir::cleanPath(QDir(path).absolutePath());
    if (!createMissingFolders(folder))
        return false;
    narrowToOwner(folder);
    return true;
}

bool writeAtomically(const QString &path, const QByteArray &bytes, QString *error) {
    const QFileInfo link(path);
    // Renaming over the link would replace the link itself and leave the file it points to
    // unchanged.
    const QString target = link.isSymLink() ? link.symLinkTarget() : path;
    // A rename needs write access to the folder only, so without this check a read-only file would
    // be replaced all the same. A target that does not exist yet passes.
    if (QFileInfo::exists(target) && !QFileInfo(target).isWritable()) {
        if (error)
            *error = QStringLiteral("The file is not writable");
        return false;
    }
    // QTemporaryFile creates its file 0600, and a rename keeps that.
    QTemporaryFile file(InterruptedSaves::temporaryTemplate(target));
    QString problem;
    const bool replaced = fill(file, bytes, &problem) && moveOver(file, target, &problem);
    if (!replaced && error)
        *error = problem;
    return replaced;
}

QString asideStamp() {
    return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
}

std::optional<QString> moveAside(const QString &path) {
    const QString base = path + QStringLiteral(".unreadable-") + asideStamp();
    QString target = base;
    // The stamp counts whole seconds, so two files set aside within one second would share a name;
    // the second gets "-2", the next "-3".
    for (int n = 2; QFile::exists(target); ++n)
        target = base + QLatin1Char('-') + QString::number(n);
    if (!QFile::rename(path, target))
        return std::nullopt;
    return target;
}

} // namespace StoreFile
