/*
 * Turns the character store's state into menu rows and labels, and menu picks back into store
 * changes. The model holds only references, so the store and the art must outlive it. A pick goes
 * to the store, whose signals return as the single changed signal. Rows carry no identifier:
 * position alone links a row to its character or expression, so the choose methods must index the
 * same lists, in the same order, that built the rows.
 */
#include "fulllayout/CharacterSwitcherModel.h"

#include "characters/CharacterArt.h"
#include "characters/CharacterStore.h"
#include "characters/NaliaCharacter.h"

CharacterSwitcherModel::CharacterSwitcherModel(QObject *parent)
    : CharacterSwitcherModel(CharacterStore::shared(), CharacterArt::shared(), parent) {
}

CharacterSwitcherModel::CharacterSwitcherModel(CharacterStore &store, CharacterArt &art,
                                               QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_art(art) {
    // The braced list needs signals of one type; one with other parameters needs its own connect.
    for (const auto signal :
         {&CharacterStore::selectedIDChanged, &CharacterStore::namesChanged,
          &CharacterStore::expressionChanged, &CharacterStore::manualLockChanged})
        connect(&store, signal, this, &CharacterSwitcherModel::changed);
}

QString CharacterSwitcherModel::name() const {
    return m_store.name(NaliaCharacter::byID(m_store.selectedID()));
}

QString CharacterSwitcherModel::emoji() const {
    const std::optional<FaceExpression> expression = m_store.expression();
    // Both conditions are needed: an expression can be set without the lock, and then no emoji is
    // shown.
    return expression && m_store.manualLock() ? expression->emoji() : QString();
}

QVariantList CharacterSwitcherModel::characters() const {
    QVariantList rows;
    for (const NaliaCharacter &character : NaliaCharacter::all()) {
        const bool selected = character.id == m_store.selectedID();
        rows.append(QVariantMap{
            {QStringLiteral("label"),
             QString(m_store.name(character) + QStringLiteral(" — ") + character.tagline)},
            {QStringLiteral("symbol"), selected ? QStringLiteral("checkmark.circle.fill")
                                                : QStringLiteral("person.circle")}});
    }
    return rows;
}

QString CharacterSwitcherModel::autoSymbol() const {
    return m_store.manualLock() ? QStringLiteral("circle") : QStringLiteral("checkmark");
}

QStringList CharacterSwitcherModel::expressions() const {
    QStringList labels;
    for (const FaceExpression expression : m_art.available(m_store.selectedID()))
        labels.append(expression.menuLabel());
    return labels;
}

void CharacterSwitcherModel::chooseCharacter(int index) {
    const QList<NaliaCharacter> &all = NaliaCharacter::all();
    if (index >= 0 && index < all.size())
        m_store.setSelectedID(all.at(index).id);
}

void CharacterSwitcherModel::chooseAuto() {
    m_store.pickExpression(std::nullopt);
}

void CharacterSwitcherModel::chooseExpression(int index) {
    // Read again for the character selected now, so the index must come from that character's
    // menu.
    const QList<FaceExpression> available = m_art.available(m_store.selectedID());
    if (index >= 0 && index < available.size())
        m_store.pickExpression(available.at(index));
}
