#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The names the companion answers to. Every call reads the user defaults and the environment
// afresh, so a new character or name counts at the next call without any notification.
namespace WakeWord {

// The selected character's display name: the user's name for it, else its default name.
QString name();

// The lower-cased names answered to: the display name, then "nalia" unless that is the name.
QStringList names();

// "hey ", "hi ", "hello ", "okay ", "ok ", "yo " before each name and each name alone, longest
// first; phrases of equal length keep that order.
QStringList phrases();

// The selected character's greeting under its current name.
QString greetingNow();

struct Occurrence {
    qsizetype position; // in the searched text, as given
    qsizetype length;
};

// The first place where `phrase` stands in `text` as whole words, ignoring letter case: a
// name inside a longer word ("max" in "maximum") does not count.
std::optional<Occurrence> locate(const QString &text, const QString &phrase);

} // namespace WakeWord
