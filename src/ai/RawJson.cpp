#include "ai/RawJson.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace RawJson {

namespace {

struct Span {
    qsizetype begin = 0;
    qsizetype end = 0;
};

// Walks valid JSON text by positions. Every position it returns is inside the text or at its
// end; a truncated text ends the walk instead of reading past it.
class Scanner {
public:
    explicit Scanner(const QByteArray &text)
        : m_text(text) {}

    qsizetype skipBlanks(qsizetype at) const {
        while (at < m_text.size() && isBlank(m_text[at]))
            ++at;
        return at;
    }

    // Where the value starting at `at` ends (one past its last byte).
    qsizetype valueEnd(qsizetype at) const {
        if (at >= m_text.size())
            return at;
        switch (m_text[at]) {
        case '"':
            return stringEnd(at);
        case '{':
        case '[':
            return containerEnd(at);
        default:
            while (at < m_text.size() && !isBlank(m_text[at]) && !isDelimiter(m_text[at]))
                ++at;
            return at;
        }
    }

    // The value of the last member called `name` of the object starting at `at`.
    std::optional<Span> member(qsizetype at, const QString &name) const {
        if (at >= m_text.size() || m_text[at] != '{')
            return std::nullopt;
        std::optional<Span> found;
        at = skipBlanks(at + 1);
        while (at < m_text.size() && m_text[at] == '"') {
            const qsizetype keyEnd = stringEnd(at);
            const bool wanted = keyText(at, keyEnd) == name;
            const qsizetype colon = skipBlanks(keyEnd);
            const qsizetype valueBegin = skipBlanks(colon + 1);
            if (valueBegin >= m_text.size())
                break; // the text ends before the member's value
            const Span value{valueBegin, valueEnd(valueBegin)};
            if (wanted)
                found = value;
            at = nextItem(value.end);
        }
        return found;
    }

    // The element at `index` of the array starting at `at`.
    std::optional<Span> element(qsizetype at, int index) const {
        if (at >= m_text.size() || m_text[at] != '[' || index < 0)
            return std::nullopt;
        at = skipBlanks(at + 1);
        for (int position = 0; at < m_text.size() && m_text[at] != ']'; ++position) {
            const Span value{at, valueEnd(at)};
            if (position == index)
                return value;
            at = nextItem(value.end);
        }
        return std::nullopt;
    }

private:
    static bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    static bool isDelimiter(char c) { return c == ',' || c == '}' || c == ']' || c == ':'; }

    qsizetype stringEnd(qsizetype at) const {
        for (++at; at < m_text.size() && m_text[at] != '"'; ++at) {
            if (m_text[at] == '\\')
                ++at;
        }
        return qMin(at + 1, m_text.size());
    }

    qsizetype containerEnd(qsizetype at) const {
        int depth = 0;
        while (at < m_text.size()) {
            const char c = m_text[at];
            if (c == '"') {
                at = stringEnd(at);
                continue;
            }
            if (c == '{' || c == '[')
                ++depth;
            else if ((c == '}' || c == ']') && --depth == 0)
                return at + 1;
            ++at;
        }
        return at;
    }

    // Past the blanks and the comma after an item, at the next item or the closing bracket.
    qsizetype nextItem(qsizetype at) const {
        at = skipBlanks(at);
        if (at < m_text.size() && m_text[at] == ',')
            at = skipBlanks(at + 1);
        return at;
    }

    QString keyText(qsizetype begin, qsizetype end) const {
        const QByteArray quoted = m_text.sliced(begin, end - begin);
        if (quoted.size() < 2)
            return {};
        if (!quoted.contains('\\'))
            return QString::fromUtf8(quoted.sliced(1, quoted.size() - 2));
        return QJsonDocument::fromJson('[' + quoted + ']').array().first().toString();
    }

    const QByteArray &m_text;
};

} // namespace

std::optional<QByteArray> valueAt(const QByteArray &json, const QList<Step> &path) {
    const Scanner scanner(json);
    const qsizetype start = scanner.skipBlanks(0);
    std::optional<Span> span = Span{start, scanner.valueEnd(start)};
    for (const Step &step : path) {
        if (const QString *name = std::get_if<QString>(&step))
            span = scanner.member(span->begin, *name);
        else
            span = scanner.element(span->begin, std::get<int>(step));
        if (!span)
            return std::nullopt;
    }
    return json.sliced(span->begin, span->end - span->begin);
}

} // namespace RawJson
