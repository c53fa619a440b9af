#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// File handling shared by the JSON stores: whole-file reads, atomic replacement, and keeping
// a file that could not be decoded instead of writing over it.
namespace StoreFile {

// The whole file, or nothing when it does not exist or cannot be read.
std::optional<QByteArray> read(const QString &path);

// Replaces the file at `path` atomically (QSaveFile): either the new contents are complete on
// disk or the old file stays as it was. On failure the error text goes to `error`.
bool writeAtomically(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// Renames the file to "<path>.unreadable-<UTC timestamp>" (with a counter when that name is
// taken) and answers the new path, or nothing when the rename failed.
std::optional<QString> moveAside(const QString &path);

// The suffix time stamp of a moved-aside file or value, such as 20261217T031500Z.
QString asideStamp();

} // namespace StoreFile
