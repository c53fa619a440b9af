#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Developer launch modes: a command-line flag makes the program run one check, one action or
// one rendering, report it, and end. Flags are whole arguments; each counts at its first
// occurrence, with its values after it; a flag without the values it needs is ignored (a later
// occurrence is not looked at). The modes are examined in two phases:
//
// before the companion is set up (the first flag present wins):
//   --selftest                              the self-test, on standard output (status 0 or 1)
//   --featuretest                           the offline parsers and the weather (status 0 or 1)
//   --snapshot out.png openness [wide]      a still frame of the character stage
// once it is set up, before its window shows (the first flag with its values wins):
//   --tooltest out request                  one Mac tool round, report at out
//   --speaktest out engine                  one spoken test sentence, report at out
//   --appicontest out themeID...            app-icon themes applied and measured
//   --settingsshot image [tab] [appearance] a capture of the settings window
//   --lipsynctest out                       the lip-sync harness
//   --macaction out toolName jsonArgs       one desktop action, report at out
// with the main window (then the window stays):
//   --uishot image [mode]                   a staged capture of the main window
//
// Each mode is one function; a mode whose function is not part of this build says so and
// fails.
namespace LaunchModes {

enum class Mode {
    selfTest,
    featureTest,
    snapshot,
    toolTest,
    speakTest,
    appIconTest,
    settingsShot,
    lipSyncTest,
    macAction,
    uiShot,
};

enum class Phase { beforeSetUp, afterSetUp, withWindow };

struct Launch {
    Mode mode;
    QStringList values; // the flag's values, in order; the optional ones only where given

    bool operator==(const Launch &) const = default;
};

// The mode of the phase that the arguments ask for.
std::optional<Launch> chosenMode(const QStringList &arguments, Phase phase);

// Whether the arguments ask for any mode; such a launch always runs in a process of its own.
bool asksForMode(const QStringList &arguments);

// Runs the mode that the arguments ask for in that phase, and gives the process's exit status;
// nothing when no mode of the phase applies. Needs the application object.
std::optional<int> run(const QStringList &arguments, Phase phase);

// The `count` values after the first occurrence of `flag`; nothing when the flag is absent or
// fewer values follow that occurrence.
std::optional<QStringList> flagValues(const QStringList &arguments, const QString &flag, int count);

// The modes run where no display is at hand (a terminal over ssh, a build machine): without a
// display the application object is made offscreen.
void allowRunningWithoutDisplay();

} // namespace LaunchModes
