#pragma once

#include "ai/CappedText.h"
#include "ai/SseLineReader.h"

#include <QByteArray>
#include <QString>
#include <functional>

// Reads the body of a streamed Gemini reply (server-sent events) as it arrives and gathers the
// reply text, up to CappedText's bound; once that is reached the rest of the body is not even
// read. Each event that adds text is reported at once, before the next line is read.
class GeminiStreamDecoder {
public:
    using Growth = std::function<void(const QString &textSoFar)>;

    explicit GeminiStreamDecoder(Growth onGrowth);

    void feed(const QByteArray &bytes);
    // The body has ended: a last line without a line end still counts.
    void finish();

    // All text pieces so far, joined, tags still in, untrimmed.
    const QString &text() const { return m_text.text(); }
    // Whether the text reached its bound and the rest was dropped.
    bool cut() const { return m_text.cut(); }

    // The text one "data:" line adds; empty for other lines and for events without text.
    static QString eventText(const QByteArray &line);

private:
    void takeLines(const QList<QByteArray> &lines);

    Growth m_onGrowth;
    SseLineReader m_lines;
    CappedText m_text;
};
