#pragma once

#include <QString>

// Error texts on their way to the screen, a log or a report: a secret (the API key) is masked
// before anything else happens to the text, so a length limit can never cut a key in two and
// leave its start unrecognised.
namespace RedactedText {

// `text` with every occurrence of `secret` masked.
QString masked(QString text, const QString &secret);

// The first `limit` user-perceived characters of `text`, taken after `secret` is masked.
QString excerpt(const QString &text, const QString &secret, int limit);

} // namespace RedactedText
