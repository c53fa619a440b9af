#pragma once

#include <QList>
#include <QString>

class CharacterArt;
struct NaliaCharacter;

// What the lip-sync harness makes of its recordings: how the mouth frame moved during one
// spoken case, and whether the picture the stage draws would have moved with it, for every
// character and expression. A recording is the speech manager's mouth frame at each sampling
// tick; times are nominal, one tick standing for `secondsPerValue`.
namespace LipSyncAnalysis {

inline constexpr double secondsPerValue = 0.033;

// "<name>: NO AUDIO (engine unavailable)" for an empty recording; otherwise the audio line
// (length, mouth-frame changes, frames used) and the art-stability line (the combinations whose
// drawn image never changed, and the longest stretch of one image). Each line ends in a line
// feed; numbers use a full stop whatever the locale.
QString analyse(CharacterArt &art, const QString &name, const QList<int> &recording);

// "talking substitutes <id>: laugh→happy …": each expression the character's art cannot
// show talking, with the one drawn instead; "none" when every expression talks.
QString substitutesLine(CharacterArt &art, const NaliaCharacter &character);

} // namespace LipSyncAnalysis
