/*
 * Translates between picker rows and what the character store and settings hold; the model caches
 * nothing, so each read works out the rows or index afresh. Tags, labels and the index come from
 * the art of the character selected at the time of the call, with row 0 standing for the automatic
 * choice. A pick goes to the store or the settings, and their change signals are passed on so that
 * QML reads the properties again.
 */
#include "settings/CharacterTabModel.h"

#include "characters/CharacterArt.h"
#include "characters/CharacterStore.h"
#include "core/NaliaPersona.h"
#include "core/NaliaSettings.h"

namespace {

const QString automaticTag = QStringLiteral("auto");

} // namespace

CharacterTabModel::CharacterTabModel(QObject *parent)
    : CharacterTabModel(CharacterStore::shared(), CharacterArt::shared(), NaliaSettings::shared(),
                        parent) {
}

CharacterTabModel::CharacterTabModel(CharacterStore &characters, CharacterArt &art,
                                     NaliaSettings &settings, QObject *parent)
    : QObject(parent)
    , m_characters(characters)
    , m_art(art)
    , m_settings(settings) {
    // One signal serves both rows and index: a new selection changes which expressions have art,
    // while the other two changes can move only the marked row.
    for (const auto signal :
         {&CharacterStore::selectedIDChanged, &CharacterStore::expressionChanged,
          &CharacterStore::manualLockChanged})
        connect(&characters, signal, this, &CharacterTabModel::expressionsChanged);
    connect(&settings, &NaliaSettings::personaChanged, this, &CharacterTabModel::personaChanged);
}

QStringList CharacterTabModel::expressionTags() const {
    QStringList tags{automaticTag};
    for (const FaceExpression expression : m_art.available(m_characters.selectedID()))
        tags.append(expression.rawValue());
    return tags;
}

// Walks the same list in the same order as expressionTags(), because chooseExpression() looks up
// the row picked from these labels among the tags.
QStringList CharacterTabModel::expressionLabels() const {
    QStringList labels{automaticLabel};
    for (const FaceExpression expression : m_art.available(m_characters.selectedID()))
        labels.append(expression.menuLabel());
    return labels;
}

int CharacterTabModel::expressionIndex() const {
    const std::optional<FaceExpression> locked = m_characters.expression();
    // Both conditions are needed: an expression set without the lock still shows row 0. A locked
    // expression that the selected character has no art for is in no row, so the index is then -1.
    const QString tag = m_characters.manualLock() && locked ? locked->rawValue() : automaticTag;
    return int(expressionTags().indexOf(tag));
}

void CharacterTabModel::chooseExpression(int index) {
    const QStringList tags = expressionTags();
    if (index < 0 || index >= tags.size())
        return;
    // Row 0 hands the store no expression at all; a later row goes back from its tag to the
    // expression, and a tag that does not convert changes nothing.
    if (index == 0)
        m_characters.pickExpression(std::nullopt);
    else if (const auto expression = FaceExpression::fromRawValue(tags.at(index)))
        m_characters.pickExpression(expression);
}

QStringList CharacterTabModel::personaLabels() {
    QStringList labels;
    for (const NaliaPersona &persona : NaliaPersona::all())
        labels.append(persona.name + QStringLiteral(" — ") + persona.blurb);
    return labels;
}

int CharacterTabModel::personaIndex() const {
    const QList<NaliaPersona> &personas = NaliaPersona::all();
    for (qsizetype i = 0; i < personas.size(); ++i) {
        if (personas.at(i).id == m_settings.persona())
            return int(i);
    }
    return -1;
}

// The index counts rows of NaliaPersona::all(), the order personaLabels() lists them in; one
// outside the table is ignored.
void CharacterTabModel::choosePersona(int index) {
    if (index >= 0 && index < NaliaPersona::all().size())
        m_settings.setPersona(NaliaPersona::all().at(index).id);
}
