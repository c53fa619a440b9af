#pragma once

#include "controller/NaliaController.h"

#include <QString>
#include <optional>

// The demonstration scene the --uishot mode dresses the main window with. Every scene has the
// studio track shown as playing (without sound), one desktop task and the voice switched off;
// the mode word adds one thing:
//   settings[:tab]  the settings window on that tab ("general" without one)
//   tasks, notes    that side panel
//   history         a two-line sample chat (never saved) and the history panel
//   live[:state]    a live-voice state: speaking, thinking, else listening
//   wide            the wide stage
//   mini            the mini window
// Any other word, or none, gives the base scene.
struct UiShotScene {
    std::optional<QString> settingsTab;
    NaliaController::SidePanel panel = NaliaController::SidePanel::None;
    bool sampleChat = false;
    std::optional<NaliaController::LiveState> live;
    bool wide = false;
    bool mini = false;

    static UiShotScene forMode(const QString &mode);

    // The mode word: NALIA_UISHOT_MODE when set, even when empty; else the word after the
    // path on the command line; else none.
    static QString modeOf(const QStringList &values);
    // NALIA_UISHOT_APPEARANCE: light for exactly "light", any other value dark; unset leaves
    // the appearance alone.
    static std::optional<bool> lightAppearance();

    // Sets the scene's state on the controller and its services.
    void stage(NaliaController &controller) const;

    bool operator==(const UiShotScene &) const = default;
};
