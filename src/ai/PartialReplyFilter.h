#pragma once

#include <QString>

// What a half-received reply may show: no opening tag, no memory or action tags (closed or
// not), no asterisks, trimmed. The same rules as for a whole reply, worked out as the reply
// grows: the text up to where no later text can change its look is settled once, and only
// what came after it is looked at again, so each step of a stream costs about the same however
// long the reply already is.
class PartialReplyFilter {
public:
    // The shown text for `textSoFar`, which begins with the text of the previous call.
    QString shown(const QString &textSoFar);

private:
    void settle(QString &rest);

    // Where in the text the part not yet settled begins; -1 while the reply's opening tag (or
    // its first visible character) has not arrived.
    qsizetype m_settledUpTo = -1;
    // The shown form of the settled part, not trimmed.
    QString m_settled;
};
