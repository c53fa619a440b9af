#include "characters/CharacterDefaults.h"

#include "platform/Preferences.h"

#include <QVariantMap>

namespace {

const QString idKey = QStringLiteral("nalia.character.id");
const QString namesKey = QStringLiteral("nalia.character.names");

} // namespace

namespace CharacterDefaults {

std::optional<QString> storedID() {
    return Preferences::standard().stringValue(idKey);
}

void storeID(const QString &id) {
    Preferences::standard().setString(idKey, id);
}

QHash<QString, QString> storedNames() {
    const std::optional<QVariantMap> stored = Preferences::standard().dictionaryValue(namesKey);
    if (!stored)
        return {};
    QHash<QString, QString> names;
    for (auto it = stored->cbegin(); it != stored->cend(); ++it) {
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
    Preferences::standard().setDictionary(namesKey, map);
}

std::optional<QString> screenshotCharacter() {
    if (!qEnvironmentVariableIsSet("NALIA_UISHOT_CHAR"))
        return std::nullopt;
    return qEnvironmentVariable("NALIA_UISHOT_CHAR");
}

} // namespace CharacterDefaults
