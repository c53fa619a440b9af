#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <optional>

// The program's own files: whole-file reads, atomic replacement, private folders, and keeping a
// file that could not be decoded instead of writing over it. What the program keeps about its
// user (chats, facts, notes, settings, configuration) is the user's alone: files 0600 in
// folders 0700, so that no other account on the machine can read it.
namespace StoreFile {

inline constexpr QFile::Permissions privateFile = QFile::ReadOwner | QFile::WriteOwner;

// The whole file, or nothing when it does not exist or cannot be read.
std::optional<QByteArray> read(const QString &path);

// The whole file when it is a plain file of this user that neither group nor others may
// change; otherwise nothing, with the reason in `refusal` (left empty when the file is simply
// not there or not readable). The checks are made on the opened file, so a file swapped in
// after them cannot be read instead.
std::optional<QByteArray> readTrusted(const QString &path, QString *refusal);

// Takes every permission of group and others off the file or folder at `path`; what its owner
// may do stays as it was.
void narrowToOwner(const QString &path);

// Makes sure a folder of this user alone is at `path`: missing folders on the way are created
// 0700, and an existing folder is narrowed to its owner. False when there is no folder there
// afterwards.
bool makePrivateFolder(const QString &path);

// Replaces the file at `path` atomically: either the new contents are complete on disk or the
// old file stays as it was; a file its owner may not write is not replaced. The new file is
// the user's alone (0600), whatever the old one allowed; the temporary beside it carries a name
// InterruptedSaves knows as ours. A symbolic link is followed, so the file it points to is
// replaced. On failure the error text goes to `error`.
bool writeAtomically(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// Renames the file to "<path>.unreadable-<UTC timestamp>" (with a counter when that name is
// taken) and answers the new path, or nothing when the rename failed.
std::optional<QString> moveAside(const QString &path);

// The suffix time stamp of a moved-aside file or value, such as 20261217T031500Z.
QString asideStamp();

} // namespace StoreFile
