/*
 * Splits arriving bytes into lines, takes the text out of each event and appends it to one bounded
 * buffer. Call feed for each chunk as it comes, then finish once, so that an unfinished last line
 * is read as well.
 */
#include "ai/GeminiStreamDecoder.h"

#include "ai/GeminiTextService.h"

#include <QJsonDocument>

GeminiStreamDecoder::GeminiStreamDecoder(Growth onGrowth)
    : m_onGrowth(std::move(onGrowth)) {
}

void GeminiStreamDecoder::feed(const QByteArray &bytes) {
    if (!cut())
        takeLines(m_lines.feed(bytes));
}

void GeminiStreamDecoder::finish() {
    takeLines(m_lines.finish());
}

void GeminiStreamDecoder::takeLines(const QList<QByteArray> &lines) {
    for (const QByteArray &line : lines) {
        const QString piece = eventText(line);
        if (piece.isEmpty() || cut())
            continue;
        m_text.append(piece);
        // The listener gets the whole text so far, not the new piece, and may be left unset.
        if (m_onGrowth)
            m_onGrowth(m_text.text());
    }
}

QString GeminiStreamDecoder::eventText(const QByteArray &line) {
    if (!line.startsWith("data:"))
        return {};
    // Starts just past the five characters of "data:". A payload that is no JSON object, such as
    // "[DONE]", adds nothing.
    qsizetype from = 5;
    qsizetype to = line.size();
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (from < to && isBlank(line[from]))
        ++from;
    while (to > from && isBlank(line[to - 1]))
        --to;
    const QJsonDocument event = QJsonDocument::fromJson(line.mid(from, to - from));
    if (!event.isObject())
        return {};
    return GeminiTextService::candidateText(event.object()).value_or(QString());
}
