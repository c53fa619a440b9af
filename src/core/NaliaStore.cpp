/*
 * Saves and loads the chats and the remembered facts as JSON arrays, and separates remember tags
 * from reply text. Both lists go through the same templates and differ in record type, path and
 * JSON layout. Loading moves a file it cannot decode out of the way and reports that in its
 * result. The save functions do not look at that result, so the caller has to check writable()
 * before the first save. The tag functions work on text alone.
 */
#include "core/NaliaStore.h"

#include "core/JsonCoding.h"
#include "platform/AppPaths.h"
#include "platform/InterruptedSaves.h"
#include "platform/StoreFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

template <typename Record>
std::optional<QList<Record>> decodeArray(const QByteArray &bytes) {
    const auto value = JsonCoding::parse(bytes);
    // Valid JSON that is not an array, such as {}, counts as unreadable too.
    if (!value || !value->isArray())
        return std::nullopt;
    return JsonCoding::decodeList<Record>(value->toArray(), &Record::fromJson);
}

template <typename Record>
QByteArray encodeArray(const QList<Record> &records, QJsonDocument::JsonFormat format) {
    return JsonCoding::toJsonWithEscapedSlashes(QJsonDocument(JsonCoding::encodeList(records)),
                                                format);
}

// A missing file gives an empty list that is still writable, while a file that exists but cannot
// be read or decoded gives an empty list marked unreadable. The existence check keeps these two
// apart, since StoreFile::read answers nothing in both cases.
template <typename Record>
NaliaStore::Loaded<Record> load(const QString &path) {
    InterruptedSaves::removeBeside(path);
    if (!QFile::exists(path))
        return {};
    const auto bytes = StoreFile::read(path);
    const auto records = bytes ? decodeArray<Record>(*bytes) : std::nullopt;
    if (records)
        return {*records, false, std::nullopt};
    const auto aside = StoreFile::moveAside(path);
    qWarning("%s could not be read; %s", qUtf8Printable(path),
             aside ? qUtf8Printable(QStringLiteral("it was kept as ") + *aside)
                   : "it could not be moved aside either");
    return {{}, true, aside};
}

bool save(const QString &path, const QByteArray &bytes) {
    QString error;
    const bool written = StoreFile::writeAtomically(path, bytes, &error);
    if (!written)
        qWarning("%s could not be written: %s", qUtf8Printable(path), qUtf8Printable(error));
    return written;
}

} // namespace

namespace NaliaStore {

QString dir() {
    return AppPaths::dataDir();
}

QString conversationsPath() {
    return QDir(dir()).filePath(QStringLiteral("conversations.json"));
}

QString memoryPath() {
    return QDir(dir()).filePath(QStringLiteral("memory.json"));
}

QByteArray encodeConversations(const QList<Conversation> &conversations) {
    return encodeArray(conversations, QJsonDocument::Compact);
}

std::optional<QList<Conversation>> decodeConversations(const QByteArray &bytes) {
    return decodeArray<Conversation>(bytes);
}

QByteArray encodeMemory(const QList<MemoryFact> &facts) {
    return encodeArray(facts, QJsonDocument::Indented);
}

std::optional<QList<MemoryFact>> decodeMemory(const QByteArray &bytes) {
    return decodeArray<MemoryFact>(bytes);
}

bool saveConversations(const QList<Conversation> &conversations) {
    return save(conversationsPath(), encodeConversations(conversations));
}

bool saveMemory(const QList<MemoryFact> &facts) {
    return save(memoryPath(), encodeMemory(facts));
}

Loaded<Conversation> loadConversations() {
    return load<Conversation>(conversationsPath());
}

Loaded<MemoryFact> loadMemory() {
    return load<MemoryFact>(memoryPath());
}

// The facts are collected before the removal, which discards the captured text along with the
// tags. "[Remember: likes tea ] Noted." appends "likes tea" and returns " Noted." with its leading
// blank.
QString withoutMemoryTags(const QString &text, QStringList *facts) {
    // The capture ends at the first "]", so a fact cannot contain one.
    static const QRegularExpression tag(QStringLiteral(R"(\[\s*Remember\s*:\s*([^\]]+)\])"),
                                        QRegularExpression::CaseInsensitiveOption);
    if (!tag.isValid())
        return text;
    if (facts) {
        for (const QRegularExpressionMatch &match : tag.globalMatch(text))
            facts->append(match.captured(1).trimmed());
    }
    return QString(text).remove(tag);
}

// "Hi [Remember: te" gives 3, the position of the bracket; once the "]" arrives, the answer is -1.
qsizetype unfinishedMemoryTag(const QString &text) {
    const qsizetype open = text.lastIndexOf(QLatin1String("[Remember"), -1, Qt::CaseInsensitive);
    return open >= 0 && text.indexOf(QLatin1Char(']'), open) < 0 ? open : -1;
}

MemoryTags extractMemoryTags(const QString &text) {
    MemoryTags result;
    result.clean = withoutMemoryTags(text, &result.facts);
    // A streamed reply may end inside a tag that is not closed yet: hide it.
    if (const qsizetype open = unfinishedMemoryTag(result.clean); open >= 0)
        result.clean.truncate(open);
    // Trimming comes last because both cuts can bare a blank: "Sure. [Remember: tea]" first
    // becomes "Sure. " and then "Sure.".
    result.clean = result.clean.trimmed();
    return result;
}

} // namespace NaliaStore
