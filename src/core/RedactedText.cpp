/*
 * Masks a secret in a text and can then shorten the result.
 */
#include "core/RedactedText.h"

#include "core/TextRules.h"

namespace RedactedText {

QString masked(QString text, const QString &secret) {
    // Replacing an empty string would insert the mask at every position, so without a secret the
    // text stays as it is.
    if (!secret.isEmpty())
        text.replace(secret, QStringLiteral("[key hidden]"));
    return text;
}

QString excerpt(const QString &text, const QString &secret, int limit) {
    return TextRules::leadingCharacters(masked(text, secret), limit);
}

} // namespace RedactedText
