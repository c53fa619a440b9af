#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Developer launch modes: a command-line flag makes the program run one check or one action,
// report what it found, and end, without opening a window.
//   --featuretest                        the offline parsers and the weather, on standard output
//   --tooltest out request               one Mac tool round, report at out
//   --macaction out toolName jsonArgs    one desktop action, report at out
// Flags are whole arguments; each counts at its first occurrence, with its values after it.
// A flag without all its values is ignored.
namespace LaunchModes {

// Runs the mode the arguments ask for and gives the process's exit status; nothing when no
// mode applies and the program starts normally. Needs the application object.
std::optional<int> run(const QStringList &arguments);

// The `count` values after the first occurrence of `flag`; nothing when the flag is absent or
// fewer values follow that occurrence.
std::optional<QStringList> flagValues(const QStringList &arguments, const QString &flag, int count);

} // namespace LaunchModes
