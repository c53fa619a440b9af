/*
 * Works out the companion's current name and the phrases that address it. phrases builds on names,
 * which builds on name; locate then searches a text for one phrase and leaves the word boundaries
 * to TextRules.
 */
#include "characters/WakeWord.h"
#include "core/TextRules.h"

#include "characters/CharacterDefaults.h"
#include "characters/NaliaCharacter.h"

#include <algorithm>

namespace {

const QString defaultWakeName = QStringLiteral("nalia");

// Without a stored choice the default character's ID stands in.
QString selectedID() {
    return CharacterDefaults::storedID().value_or(QStringLiteral("nalia"));
}

} // namespace

namespace WakeWord {

QString name() {
    const QString id = selectedID();
    return NaliaCharacter::byID(id).displayName(CharacterDefaults::storedNames().value(id));
}

QStringList names() {
    // Lower-casing comes before the comparison, so a character shown as "Nalia" gives one entry
    // rather than the same name twice.
    const QString lowered = name().toLower();
    if (lowered == defaultWakeName)
        return {defaultWakeName};
    return {lowered, defaultWakeName};
}

QStringList phrases() {
    static const QStringList greetings = {
        QStringLiteral("hey "),
        QStringLiteral("hi "),
        QStringLiteral("hello "),
        QStringLiteral("okay "),
        QStringLiteral("ok "),
        QStringLiteral("yo "),
        QString(),
    };
    QList<std::pair<qsizetype, QString>> sized;
    for (const QString &wakeName : names()) {
        for (const QString &greeting : greetings) {
            const QString phrase = greeting + wakeName;
            sized.append({TextRules::characterCount(phrase), phrase});
        }
    }
    // A caller that tries the phrases in order meets "hey nalia" before the bare "nalia" inside
    // it.
    std::stable_sort(sized.begin(), sized.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });
    QStringList result;
    for (const auto &[count, phrase] : sized)
        result.append(phrase);
    return result;
}

QString greetingNow() {
    return NaliaCharacter::byID(selectedID()).greeting(name());
}

std::optional<Occurrence> locate(const QString &text, const QString &phrase) {
    const std::optional<qsizetype> at = TextRules::findWholeWord(text, phrase, Qt::CaseInsensitive);
    if (!at)
        return std::nullopt;
    // Counted without the phrase's outer blanks, so " max " gives 3.
    return Occurrence{*at, phrase.trimmed().size()};
}

} // namespace WakeWord
