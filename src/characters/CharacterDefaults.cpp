/*
 * Converts the character choice and the custom names between the user defaults' types and the ones
 * the character code uses, keeping no copy of its own.
 */
#include "characters/CharacterDefaults.h"

#include "core/UserDefaults.h"

#include <QVariantMap>

namespace CharacterDefaults {

std::optional<QString> storedID() {
    return UserDefaults::characterID();
}

void storeID(const QString &id) {
    UserDefaults::setCharacterID(id);
}

QHash<QString, QString> storedNames() {
    const std::optional<QVariantMap> stored = UserDefaults::characterNames();
    if (!stored)
        return {};
    QHash<QString, QString> names;
    for (auto it = stored->cbegin(); it != stored->cend(); ++it) {
        // One value that is not text discards the whole map, not just that entry, so callers see
        // all the names or none.
        if (it.value().typeId() != QMetaType::QString)
            return {};
        names.insert(it.key(), it.value().toString());
    }
    return names;
}

void storeNames(const QHash<QString, QString> &names) {
    QVariantMap map;
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        map.insert(it.key(), it.value());
    UserDefaults::setCharacterNames(map);
}

} // namespace CharacterDefaults
