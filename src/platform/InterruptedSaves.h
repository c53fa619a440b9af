#pragma once

#include <QString>

// An atomic save writes a temporary file beside its target and renames it over the target at
// the end; a process killed in between leaves the temporary behind ("notes.json.AbCd12": the
// target's name, a dot, letters and then digits of the process id, six in all). Nothing ever
// reads those again, so each store clears its own when it starts.
namespace InterruptedSaves {

// Removes the temporaries of interrupted saves of the file at `path`; other files are left
// alone. Call it before the first save of the run.
void removeBeside(const QString &path);

} // namespace InterruptedSaves
