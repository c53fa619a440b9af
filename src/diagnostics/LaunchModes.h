#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Developer launch modes: a command-line flag makes the program run one check or one action,
// report what it found, and end, without opening a window.
//   --featuretest                        the offline parsers and the weather, on standard output
//   --snapshot out.png openness [wide]   a still frame of the character stage, as a PNG
//   --tooltest out request               one Mac tool round, report at out
//   --macaction out toolName jsonArgs    one desktop action, report at out
// Flags are whole arguments; each counts at its first occurrence, with its values after it.
// A flag without all its values is ignored.
namespace LaunchModes {

enum class Mode { featureTest, snapshot, toolTest, macAction };

struct Launch {
    Mode mode;
    QStringList values; // the flag's values, in order

    bool operator==(const Launch &) const = default;
};

// The mode the arguments ask for: the feature test unless the self-test is asked for too, then
// the snapshot when neither test is asked for, then the first of the tool test and the Mac
// action that has all its values.
std::optional<Launch> chosenMode(const QStringList &arguments);

// Runs the mode the arguments ask for, with an application object of its own, and gives the
// process's exit status; nothing when no mode applies and the program starts normally.
std::optional<int> run(int &argc, char **argv);

// The `count` values after the first occurrence of `flag`; nothing when the flag is absent or
// fewer values follow that occurrence.
std::optional<QStringList> flagValues(const QStringList &arguments, const QString &flag, int count);

} // namespace LaunchModes
