#pragma once

#include <QString>
#include <QStringView>

// Reply text gathered piece by piece within a bound in UTF-8 bytes: a service that never stops
// cannot hand the window, the chat file and the voice more than a reply's worth. What does not
// fit is dropped, and a character is never split.
class CappedText {
public:
    static constexpr qsizetype replyLimit = 256 * 1024;

    explicit CappedText(qsizetype limitBytes = replyLimit)
        : m_limit(limitBytes) {}

    // Appends what still fits of `piece`; nothing once the text has been cut.
    void append(QStringView piece);

    const QString &text() const { return m_text; }
    // Whether some text was dropped.
    bool cut() const { return m_cut; }

private:
    qsizetype m_limit;
    qsizetype m_bytes = 0;
    bool m_cut = false;
    QString m_text;
};
