#include "platform/SafeFileName.h"

#include <QDir>
#include <QFileInfo>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace {

// Leaves room for the suffixes callers add (" 999.md", "_Chat_2026-03-03_14-05.md") within the
// 255 bytes a file name may have.
constexpr qsizetype maxBytes = 200;

const QString reserved = QStringLiteral("/\\:*?\"<>|");

// Marks that turn the text around would make "gpj.sh" look like "hs.jpg".
bool changesDirection(char16_t c) {
    return c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

// A half of a surrogate pair without its other half encodes no character at all.
bool brokenPairAt(const QString &text, qsizetype i) {
    const QChar c = text.at(i);
    if (c.isHighSurrogate())
        return i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate();
    if (c.isLowSurrogate())
        return i == 0 || !text.at(i - 1).isHighSurrogate();
    return false;
}

bool unsafeAt(const QString &text, qsizetype i) {
    const QChar c = text.at(i);
    return reserved.contains(c) || c.category() == QChar::Other_Control ||
           changesDirection(c.unicode()) || brokenPairAt(text, i);
}

QString replaced(const QString &text, QChar replacement) {
    QString name;
    name.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        name.append(unsafeAt(text, i) ? replacement : text.at(i));
    return name;
}

QString withoutDotsAtEnds(const QString &name) {
    const auto kept = [](QChar c) { return c != u'.' && !c.isSpace(); };
    const auto first = std::find_if(name.cbegin(), name.cend(), kept);
    const auto last = std::find_if(name.crbegin(), name.crend(), kept).base();
    return first < last ? QString(first, last - first) : QString();
}

// Cut between user-perceived characters so that none is split.
QString cut(const QString &name, qsizetype maxLength) {
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
    qsizetype end = 0;
    qsizetype bytes = 0;
    for (qsizetype count = 0; count < maxLength; ++count) {
        const qsizetype next = graphemes.toNextBoundary();
        if (next < 0)
            break;
        bytes += QStringView(name).sliced(end, next - end).toUtf8().size();
        if (bytes > maxBytes)
            break;
        end = next;
    }
    return name.left(end);
}

} // namespace

namespace SafeFileName {

QString from(const QString &text, const Style &style) {
    const QString name = withoutDotsAtEnds(
        cut(withoutDotsAtEnds(replaced(text, style.replacement).simplified()), style.maxLength));
    return name.isEmpty() ? style.fallback : name;
}

std::optional<QString> inside(const QString &folder, const QString &name) {
    const QString base = QDir::cleanPath(QDir(folder).absolutePath());
    const QString path = QDir::cleanPath(QDir(base).filePath(name));
    const QFileInfo file(path);
    if (file.path() != base || file.fileName() != name)
        return std::nullopt;
    return path;
}

} // namespace SafeFileName
