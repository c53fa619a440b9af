/*
 * Presents the roster as list rows and the chosen character as properties, holding no copy of
 * either. Edits go straight to the store or the user defaults, and the view is refreshed by the
 * signals that come back, so a change made elsewhere arrives the same way.
 */
#include "characters/CharacterPickerModel.h"

#include "characters/CharacterArt.h"
#include "characters/CharacterStore.h"
#include "characters/NaliaCharacter.h"
#include "core/UserDefaults.h"
#include "platform/Preferences.h"

CharacterPickerModel::CharacterPickerModel(QObject *parent)
    : CharacterPickerModel(CharacterStore::shared(), parent) {
}

CharacterPickerModel::CharacterPickerModel(CharacterStore &store, QObject *parent)
    : QAbstractListModel(parent)
    , m_store(store) {
    // The name field shows the chosen character's name, so a new choice changes the name text as
    // well and both signals are needed.
    connect(&m_store, &CharacterStore::selectedIDChanged, this, [this] {
        rowsChanged(SelectedRole);
        Q_EMIT selectionChanged();
        Q_EMIT namesChanged();
    });
    connect(&m_store, &CharacterStore::namesChanged, this, [this] {
        rowsChanged(NameRole);
        Q_EMIT namesChanged();
    });
    // Preferences reports changes by key, so other settings are filtered out here.
    connect(&Preferences::standard(), &Preferences::changed, this, [this](const QString &key) {
        if (key == UserDefaults::characterThemeKey)
            Q_EMIT characterColoursChanged();
    });
}

int CharacterPickerModel::rowCount(const QModelIndex &parent) const {
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(NaliaCharacter::all().size());
}

QVariant CharacterPickerModel::data(const QModelIndex &index, int role) const {
    // Rejects invalid, foreign and out-of-range indexes before the row is used on the roster.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const NaliaCharacter &character = NaliaCharacter::all().at(index.row());
    switch (role) {
    case IdRole:
        return character.id;
    case NameRole:
        return m_store.name(character);
    case SelectedRole:
        return character.id == m_store.selectedID();
    default:
        return {};
    }
}

QHash<int, QByteArray> CharacterPickerModel::roleNames() const {
    return {{IdRole, "characterId"}, {NameRole, "name"}, {SelectedRole, "selected"}};
}

void CharacterPickerModel::rowsChanged(int role) {
    // All rows are reported, since a new choice alters the old card as well as the new one.
    Q_EMIT dataChanged(index(0), index(rowCount() - 1), {role});
}

const NaliaCharacter &CharacterPickerModel::chosen() const {
    return NaliaCharacter::byID(m_store.selectedID());
}

QString CharacterPickerModel::selectedID() const {
    return m_store.selectedID();
}

QString CharacterPickerModel::nameText() const {
    // Without a stored name this is empty, which lets the placeholder show.
    return m_store.names().value(m_store.selectedID());
}

QString CharacterPickerModel::namePlaceholder() const {
    return chosen().defaultName;
}

QString CharacterPickerModel::voiceLine(const NaliaCharacter &character) {
    // A character without a Gemini voice of its own is described as using the user's setting.
    const QString gemini = character.geminiVoice.isEmpty() ? QStringLiteral("your Voice setting")
                                                           : character.geminiVoice;
    QString backup = character.edgeVoice;
    backup.remove(QStringLiteral("Neural"));
    return character.tagline + QStringLiteral(" · Gemini voice: ") + gemini +
           QStringLiteral(" · Backup voice: ") + backup;
}

QString CharacterPickerModel::voiceLine() const {
    return voiceLine(chosen());
}

QString CharacterPickerModel::expressionsLine() const {
    QStringList faces;
    for (const FaceExpression expression : CharacterArt::shared().available(chosen().id))
        faces.append(expression.emoji());
    return QStringLiteral("Expressions: ") + faces.join(u' ');
}

bool CharacterPickerModel::characterColours() const {
    return UserDefaults::characterColours();
}

void CharacterPickerModel::select(const QString &id) {
    // No signal is sent from here; the store's own signal updates the rows.
    m_store.setSelectedID(id);
}

void CharacterPickerModel::setName(const QString &name) {
    // An empty text is stored as an entry, not removed.
    m_store.setCustomName(m_store.selectedID(), name);
}

void CharacterPickerModel::setCharacterColours(bool on) {
    UserDefaults::setCharacterColours(on);
}
