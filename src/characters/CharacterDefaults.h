#pragma once

#include <QHash>
#include <QString>
#include <optional>

// The character choice as kept in the user defaults, shared by the character store and the
// wake word (which reads it afresh at every access instead of going through the store).
namespace CharacterDefaults {

// The stored id as written, without translating the legacy id; nothing when absent or not text.
std::optional<QString> storedID();
void storeID(const QString &id);

// The user's names by character id; empty unless the stored value maps strings to strings.
QHash<QString, QString> storedNames();
void storeNames(const QHash<QString, QString> &names);

} // namespace CharacterDefaults
