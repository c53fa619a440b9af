#pragma once

#include "automation/LinuxActionDomain.h"

// The music actions (MusicActions) on Linux: the MPRIS players on the session bus and the
// audio files under the music folder, through LinuxMusicHost.
class LinuxMusicActions : public LinuxActionDomain {
public:
    bool handles(const DesktopAction &action) const override;
    QCoro::Task<DesktopOutcome> perform(DesktopAction action) override;
};
