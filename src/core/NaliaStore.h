#pragma once

#include "core/Conversation.h"
#include "core/MemoryFact.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The saved chats (conversations.json, compact) and the remembered facts (memory.json,
// pretty-printed) in the per-user data folder, and the parser of remember tags in replies.
// The caller owns the lists; every save rewrites a whole file atomically.
namespace NaliaStore {

// ~/.local/share/Nalia, created on first use.
QString dir();
QString conversationsPath();
QString memoryPath();

// Both answer false (and leave the previous file as it was) when the file could not be
// written.
bool saveConversations(const QList<Conversation> &conversations);
bool saveMemory(const QList<MemoryFact> &facts);

// A stored list as read at start.
template <typename Record>
struct Loaded {
    QList<Record> records; // empty when there is no file or it could not be read
    bool unreadable = false;
    // Where an unreadable file was moved (conversations.json.unreadable-<time>), so that the
    // next save cannot replace it; nothing when it could not be moved, and then it must not be
    // written over.
    std::optional<QString> keptAs;

    bool writable() const { return !unreadable || keptAs.has_value(); }
};

Loaded<Conversation> loadConversations();
Loaded<MemoryFact> loadMemory();

QByteArray encodeConversations(const QList<Conversation> &conversations);
std::optional<QList<Conversation>> decodeConversations(const QByteArray &bytes);
QByteArray encodeMemory(const QList<MemoryFact> &facts);
std::optional<QList<MemoryFact>> decodeMemory(const QByteArray &bytes);

struct MemoryTags {
    QString clean;     // the reply without its tags, trimmed
    QStringList facts; // each tag's fact, trimmed, in the order of the text
};
// Takes every "[Remember: fact]" (any case, blanks allowed around the words) out of a reply;
// an unfinished "[Remember" at the end of a streamed reply is cut off as well.
MemoryTags extractMemoryTags(const QString &text);
// The two steps of that: the text with every complete tag taken out and nothing else changed
// (their facts appended to `facts` when given), and where the last "[Remember" that no "]"
// follows begins (-1 when there is none).
QString withoutMemoryTags(const QString &text, QStringList *facts = nullptr);
qsizetype unfinishedMemoryTag(const QString &text);

} // namespace NaliaStore
