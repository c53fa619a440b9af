#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Developer launch modes: a command-line flag makes the program run one check or one action,
// report what it found, and end, without opening a window.
//   --selftest                           the key, the chat and the cloud voice, on standard output
//   --featuretest                        the offline parsers and the weather, on standard output
//   --tooltest out request               one Mac tool round, report at out
//   --speaktest out engine               one spoken sentence watched, report at out
//   --macaction out toolName jsonArgs    one desktop action, report at out
// Flags are whole arguments; each counts at its first occurrence, with its values after it.
// A flag without all its values is ignored.
namespace LaunchModes {

enum class Mode { selfTest, featureTest, toolTest, speakTest, macAction };

struct Launch {
    Mode mode;
    QStringList values; // the flag's values, in order

    bool operator==(const Launch &) const = default;
};

// The mode the arguments ask for: the self-test, else the feature test, then the first of the
// tool test, the speak test and the Mac action that has all its values.
std::optional<Launch> chosenMode(const QStringList &arguments);

// Runs the mode the arguments ask for, with an application object of its own, and gives the
// process's exit status; nothing when no mode applies and the program starts normally.
std::optional<int> run(int &argc, char **argv);

// The `count` values after the first occurrence of `flag`; nothing when the flag is absent or
// fewer values follow that occurrence.
std::optional<QStringList> flagValues(const QStringList &arguments, const QString &flag, int count);

} // namespace LaunchModes
