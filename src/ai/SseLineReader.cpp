#include "ai/SseLineReader.h"

#include <algorithm>

QList<QByteArray> SseLineReader::feed(const QByteArray &bytes) {
    QList<QByteArray> lines;
    const char *at = bytes.constData();
    const char *const end = at + bytes.size();
    if (at == end)
        return lines; // an empty read says nothing about a pending CR
    if (m_afterCarriageReturn && *at == '\n')
        ++at; // the LF of a CRLF whose CR ended the previous read
    m_afterCarriageReturn = false;
    while (at != end) {
        const char *lineEnd = std::find_if(at, end, [](char c) { return c == '\n' || c == '\r'; });
        m_partial.append(at, lineEnd - at);
        if (lineEnd == end)
            break;
        lines.append(std::exchange(m_partial, {}));
        at = lineEnd + 1;
        if (*lineEnd == '\r') {
            if (at == end)
                m_afterCarriageReturn = true;
            else if (*at == '\n')
                ++at;
        }
    }
    return lines;
}

QList<QByteArray> SseLineReader::finish() {
    m_afterCarriageReturn = false;
    if (m_partial.isEmpty())
        return {};
    return {std::exchange(m_partial, {})};
}
