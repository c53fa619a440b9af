#pragma once

#include <QString>

// An atomic save writes a temporary file beside its target and renames it over the target at
// the end; a process killed in between leaves the temporary behind. Its name says whose it is
// ("notes.json.nalia-saving-AbCdEf"): nothing but our own saves makes such a name, so each
// store clears its own when it starts, and never touches the user's files beside it
// ("notes.json.bak001", "notes.json.241217"), whatever they look like.
namespace InterruptedSaves {

// The QTemporaryFile template of a save of the file at `path`.
QString temporaryTemplate(const QString &path);

// Removes the temporaries of interrupted saves of the file at `path`; other files are left
// alone. Call it before the first save of the run.
void removeBeside(const QString &path);

} // namespace InterruptedSaves
