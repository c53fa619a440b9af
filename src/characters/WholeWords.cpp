#include "characters/WholeWords.h"

#include <QRegularExpression>

namespace {

const QString wordCharacter = QStringLiteral("[\\p{L}\\p{M}\\p{N}_]");

bool isWordCharacter(QChar c) {
    return c.isLetterOrNumber() || c.isMark() || c == u'_';
}

} // namespace

namespace WholeWords {

QString pattern(const QString &phrase, Ending ending) {
    const QString core = phrase.trimmed();
    if (core.isEmpty())
        return {};
    QString text;
    if (isWordCharacter(core.front()))
        text += u"(?<!" + wordCharacter + u')';
    text += QRegularExpression::escape(core);
    if (isWordCharacter(core.back())) {
        if (ending == Ending::OptionalPlural)
            text += u"s?";
        text += u"(?!" + wordCharacter + u')';
    }
    return text;
}

} // namespace WholeWords
