#pragma once

#include <QString>

// Text measured in user-perceived characters: "zoë" is three whether or not the ë is composed,
// and an emoji with its modifiers is one, so cuts never split a character.
namespace UserCharacters {

// The first `count` characters of `text` (all of it when shorter).
QString leading(const QString &text, int count);
qsizetype count(const QString &text);

} // namespace UserCharacters
