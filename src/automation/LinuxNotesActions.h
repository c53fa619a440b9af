#pragma once

#include "automation/LinuxActionDomain.h"

// Notes on Linux: the Markdown files of the notes folder (NotesFolder), one a note, its name
// the file's name. Notes are listed and matched most recently changed first.
class LinuxNotesActions : public LinuxActionDomain {
public:
    bool handles(const DesktopAction &action) const override;
    QCoro::Task<DesktopOutcome> perform(DesktopAction action) override;
};
