#include "voice/NamePronunciation.h"

#include <QHash>
#include <QStringList>
#include <array>

namespace {

// Names of the built-in characters that are missing from the dictionary, each as people say it:
// the system voice itself says NAY-lee-a where others say NAH-lee-a. NA-lee-a and NUH-lee-a
// woke her no more often on spoken tests, but tripled the false wakes ("turn left", "hello
// everyone"): their vowels match too much ordinary speech.
const QHash<QString, QStringList> knownNames = {
    {QStringLiteral("nalia"), {QStringLiteral("N AA L IY AH"), QStringLiteral("N EY L IY AH")}},
    {QStringLiteral("nalya"), {QStringLiteral("N AA L Y AH"), QStringLiteral("N AE L Y AH")}},
    {QStringLiteral("aliya"), {QStringLiteral("AA L IY Y AH"), QStringLiteral("AH L IY Y AH")}},
};

// The sounds a spelled "a" may stand for, in the order readers reach for them.
const QStringList aSounds = {QStringLiteral("AE"), QStringLiteral("EY"), QStringLiteral("AA")};

struct Spelling {
    const char *letters;
    const char *phones;
};

// Letter groups before single letters; the first group that matches at a position wins.
constexpr std::array spellings = {
    Spelling{"tion", "SH AH N"}, Spelling{"igh", "AY"},   Spelling{"ch", "CH"},
    Spelling{"sh", "SH"},        Spelling{"th", "TH"},    Spelling{"ph", "F"},
    Spelling{"ck", "K"},         Spelling{"ng", "NG"},    Spelling{"qu", "K W"},
    Spelling{"wh", "W"},         Spelling{"ee", "IY"},    Spelling{"ea", "IY"},
    Spelling{"oo", "UW"},        Spelling{"ou", "AW"},    Spelling{"ai", "EY"},
    Spelling{"ay", "EY"},        Spelling{"oa", "OW"},    Spelling{"ie", "IY"},
    Spelling{"ei", "EY"},        Spelling{"au", "AO"},    Spelling{"oi", "OY"},
    Spelling{"oy", "OY"},        Spelling{"ia", "IY AH"}, Spelling{"io", "IY OW"},
    Spelling{"b", "B"},          Spelling{"d", "D"},      Spelling{"f", "F"},
    Spelling{"h", "HH"},         Spelling{"j", "JH"},     Spelling{"k", "K"},
    Spelling{"l", "L"},          Spelling{"m", "M"},      Spelling{"n", "N"},
    Spelling{"p", "P"},          Spelling{"q", "K"},      Spelling{"r", "R"},
    Spelling{"s", "S"},          Spelling{"t", "T"},      Spelling{"v", "V"},
    Spelling{"w", "W"},          Spelling{"x", "K S"},    Spelling{"z", "Z"},
    Spelling{"i", "IH"},         Spelling{"u", "AH"},
};

bool isVowel(QChar c) {
    return QStringLiteral("aeiouy").contains(c);
}

// Letters whose sound depends on where they stand.
QString contextualPhones(const QString &word, qsizetype at) {
    const QChar c = word[at];
    const bool last = at == word.size() - 1;
    const QChar next = last ? QChar() : word[at + 1];
    switch (c.unicode()) {
    case 'a':
        return QLatin1String(last ? "AH" : "AE");
    case 'e': // silent at the end of a word
        return last && at > 0 ? QStringLiteral("") : QStringLiteral("EH");
    case 'o':
        return QLatin1String(last ? "OW" : "AA");
    case 'y':
        return QLatin1String(at == 0 ? "Y" : last ? "IY" : "IH");
    case 'c':
        return QLatin1String(next == u'e' || next == u'i' || next == u'y' ? "S" : "K");
    case 'g':
        return QLatin1String(next == u'e' || next == u'i' ? "JH" : "G");
    default:
        return {};
    }
}

// Only plain Latin letters: accents are dropped, anything else is skipped.
QString plainLetters(const QString &word) {
    QString letters;
    for (const QChar c : word.normalized(QString::NormalizationForm_D))
        if (c >= u'a' && c <= u'z')
            letters += c;
    return letters;
}

struct Sound {
    QString phones;
    qsizetype length;
};

// Letter groups first, then letters whose sound depends on their place, then plain letters.
Sound soundAt(const QString &letters, qsizetype at) {
    const QStringView rest = QStringView(letters).sliced(at);
    for (const Spelling &spelling : spellings) {
        const auto group = QLatin1String(spelling.letters);
        if (group.size() > 1 && rest.startsWith(group))
            return {QLatin1String(spelling.phones), group.size()};
    }
    if (const QString contextual = contextualPhones(letters, at); !contextual.isNull())
        return {contextual, 1};
    for (const Spelling &spelling : spellings)
        if (rest.startsWith(QLatin1String(spelling.letters)))
            return {QLatin1String(spelling.phones), 1};
    return {QString(), 1};
}

QString spelledPhones(const QString &word);

} // namespace

namespace NamePronunciation {

QString phones(const QString &word) {
    return pronunciations(word).value(0);
}

QStringList pronunciations(const QString &word) {
    if (const auto known = knownNames.constFind(word); known != knownNames.cend())
        return *known;
    const QString spelled = spelledPhones(word);
    if (spelled.isEmpty())
        return {};
    QStringList result = {spelled};
    // A name's first "a" is the vowel people disagree on ("Dana": DAE-na, DAY-na, DAH-na).
    QStringList phones = spelled.split(u' ');
    const qsizetype vowel = phones.indexOf(QStringLiteral("AE"));
    if (vowel >= 0 && word.contains(u'a')) {
        for (const QString &sound : aSounds) {
            phones[vowel] = sound;
            if (const QString variant = phones.join(u' '); !result.contains(variant))
                result.append(variant);
        }
    }
    return result;
}

} // namespace NamePronunciation

namespace {

QString spelledPhones(const QString &word) {
    const QString letters = plainLetters(word.toLower());
    QStringList result;
    qsizetype at = 0;
    while (at < letters.size()) {
        // A doubled consonant is one sound.
        if (at > 0 && letters[at] == letters[at - 1] && !isVowel(letters[at])) {
            ++at;
            continue;
        }
        const auto [sound, length] = soundAt(letters, at);
        if (!sound.isEmpty())
            result.append(sound);
        at += length;
    }
    return result.join(u' ');
}

} // namespace
