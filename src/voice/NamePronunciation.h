#pragma once

#include <QString>
#include <QStringList>

// A pronunciation, in the phones of the US-English recognition model, for a name the
// pronouncing dictionary lacks ("Nalia", or whatever the user calls a character), so that the
// recogniser can hear it.
namespace NamePronunciation {

// Space-separated phones for one lower-case word; empty when the word has no Latin letters.
QString phones(const QString &word);
// Every reasonable pronunciation of the word, the likeliest first; empty as `phones` is.
QStringList pronunciations(const QString &word);

} // namespace NamePronunciation
