/*
 * Offers the backup voice's engine, its neural voice and the preview buttons as lists of labels,
 * and turns a chosen row back into the value behind it. The engine is kept in the user defaults,
 * while the voice, the previews and the status line belong to the speech manager and are idle
 * until one is set. The character store supplies the name in the voice label.
 */
#include "settings/BackupVoiceModel.h"

#include "characters/CharacterStore.h"
#include "characters/NaliaCharacter.h"
#include "core/UserDefaults.h"
#include "platform/PlatformWords.h"
#include "settings/ChoiceTable.h"
#include "voice/SpeechManager.h"

namespace {

// "auto" names the order the chain tries.
const ChoiceTable engineChoices = {
    {"auto", PlatformWords::said("Auto: Kokoro offline → Edge neural → Mac")},
    {"edge", "Edge neural (online)"},
    {"kokoro", "Kokoro (offline neural)"},
    {"system", PlatformWords::said("Mac system voice")},
};

// The engine each preview button forces, and its title.
const ChoiceTable previewChoices = {
    {"edge", "Edge"},
    {"kokoro", "Kokoro"},
    {"system", PlatformWords::said("Mac")},
};

} // namespace

BackupVoiceModel::BackupVoiceModel(QObject *parent)
    : BackupVoiceModel(CharacterStore::shared(), parent) {
}

BackupVoiceModel::BackupVoiceModel(CharacterStore &characters, QObject *parent)
    : QObject(parent)
    , m_characters(characters) {
    // The label names the selected character, so it is out of date after a new selection and after
    // a renaming alike.
    for (const auto signal : {&CharacterStore::selectedIDChanged, &CharacterStore::namesChanged})
        connect(&characters, signal, this, &BackupVoiceModel::voiceChanged);
}

void BackupVoiceModel::setSpeech(SpeechManager *speech) {
    if (speech == m_speech)
        return;
    // Drops only the old manager's connections to this model; those to the character store stay.
    if (m_speech)
        m_speech->disconnect(this);
    m_speech = speech;
    if (speech) {
        connect(speech, &SpeechManager::backupEdgeVoiceChanged, this,
                &BackupVoiceModel::voiceChanged);
        connect(speech, &SpeechManager::voiceStatusChanged, this, &BackupVoiceModel::statusChanged);
    }
    // Sent last, so that the values read in answer come from the new manager.
    Q_EMIT speechChanged();
    Q_EMIT voiceChanged();
    Q_EMIT statusChanged();
}

QStringList BackupVoiceModel::engineLabels() {
    return engineChoices.labels();
}

int BackupVoiceModel::engineIndex() const {
    return engineChoices.indexOf(UserDefaults::backupEngine());
}

void BackupVoiceModel::chooseEngine(int index) {
    const std::optional<QString> engine = engineChoices.value(index);
    // A row outside the table is ignored, leaving the stored engine as it was.
    if (!engine)
        return;
    UserDefaults::setBackupEngine(*engine);
    // Nothing here listens to the user defaults, so the change has to be announced by hand.
    Q_EMIT engineChanged();
}

QString BackupVoiceModel::voiceLabel() const {
    const NaliaCharacter &character = NaliaCharacter::byID(m_characters.selectedID());
    return QStringLiteral("Neural voice for ") + m_characters.name(character);
}

QStringList BackupVoiceModel::voiceLabels() {
    QStringList labels = SpeechManager::edgeVoices;
    for (QString &label : labels)
        label.remove(QStringLiteral("Neural"));
    return labels;
}

int BackupVoiceModel::voiceIndex() const {
    // Gives -1 without a manager, and also when its voice is not in the list.
    return m_speech ? int(SpeechManager::edgeVoices.indexOf(m_speech->backupEdgeVoice())) : -1;
}

void BackupVoiceModel::chooseVoice(int index) {
    if (m_speech && index >= 0 && index < SpeechManager::edgeVoices.size())
        m_speech->setBackupEdgeVoice(SpeechManager::edgeVoices.at(index));
}

QStringList BackupVoiceModel::previewTitles() {
    return previewChoices.labels();
}

void BackupVoiceModel::preview(int index) {
    // Rows count through previewChoices, which has no "auto": row 0 is "edge" here but "auto" in
    // chooseEngine(). The engine goes straight to the manager and the stored choice is not
    // changed.
    const std::optional<QString> engine = previewChoices.value(index);
    if (m_speech && engine)
        m_speech->previewBackup(*engine);
}

QString BackupVoiceModel::status() const {
    return m_speech ? m_speech->voiceStatus() : QString();
}
