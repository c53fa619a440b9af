/*
 * Checks the backup voice section, both through its model and as the QML draws it. The engine is
 * one stored choice for the whole app, while the neural voice is stored per character, so changing
 * the selected character in the shared store also changes the row and label the model shows.
 */
#include "characters/CharacterStore.h"
#include "characters/NaliaCharacter.h"
#include "core/NaliaConfigStore.h"
#include "core/UserDefaults.h"
#include "platform/Preferences.h"
#include "settings/BackupVoiceModel.h"
#include "support/QmlFixture.h"
#include "support/QtPrinters.h"
#include "voice/SpeechManager.h"

#include <QDir>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

struct VoiceRig {
    // The order of these members matters: the speech manager is built on the configuration and the
    // model is given the speech manager. They are destroyed in reverse, so the model goes first.
    NaliaConfigStore config{QStringList{QDir::homePath() + "/nalia_config.json"}};
    SpeechManager speech{CharacterStore::shared(), config};
    BackupVoiceModel model;

    VoiceRig() { model.setSpeech(&speech); }
};

} // namespace

TEST(BackupVoiceSection, EngineChoiceIsStoredAndAnUnknownOneShowsNoRow) {
    VoiceRig rig;
    // With nothing stored, the automatic row must be the one shown.
    Preferences::standard().remove(UserDefaults::backupEngineKey);
    EXPECT_EQ(rig.model.engineLabels().value(rig.model.engineIndex()),
              "Auto: Kokoro offline → Edge neural → System voice");
    QSignalSpy changed(&rig.model, &BackupVoiceModel::engineChanged);
    rig.model.chooseEngine(int(BackupVoiceModel::engineLabels().indexOf("System voice")));
    EXPECT_EQ(Preferences::standard().stringValue(UserDefaults::backupEngineKey), "system");
    EXPECT_EQ(changed.count(), 1);
    // Written past the model, as a value from elsewhere would be. It matches no engine, so the
    // index is -1 and no row is marked, rather than a wrong one.
    Preferences::standard().setString(UserDefaults::backupEngineKey, "festival");
    EXPECT_EQ(rig.model.engineIndex(), -1);
}

TEST(BackupVoiceSection, EachCharacterKeepsItsOwnNeuralVoice) {
    VoiceRig rig;
    CharacterStore &characters = CharacterStore::shared();
    const QList<NaliaCharacter> &roster = NaliaCharacter::all();
    // Every character's own voice is offered, so the picker always shows a row.
    for (const NaliaCharacter &character : roster) {
        characters.setSelectedID(character.id);
        EXPECT_GE(rig.model.voiceIndex(), 0) << character.id.toStdString();
    }
    // Labels share their index with edgeVoices and drop the closing "Neural", so "en-US-GuyNeural"
    // is offered as "en-US-Guy".
    const int guy = int(SpeechManager::edgeVoices.indexOf("en-US-GuyNeural"));
    EXPECT_EQ(BackupVoiceModel::voiceLabels().at(guy), "en-US-Guy");
    EXPECT_EQ(BackupVoiceModel::voiceLabels().at(0), "en-US-AvaMultilingual");

    characters.setSelectedID(roster.at(0).id);
    rig.model.chooseVoice(guy);
    // The character's id is part of the key, which is what keeps one character's choice from
    // changing another's.
    EXPECT_EQ(Preferences::standard().stringValue("nalia.edgeVoice." + roster.at(0).id),
              "en-US-GuyNeural");
    QSignalSpy changed(&rig.model, &BackupVoiceModel::voiceChanged);
    characters.setSelectedID(roster.at(1).id);
    // The switch may be announced more than once; what counts is that it is announced at all.
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(rig.model.voiceIndex(), SpeechManager::edgeVoices.indexOf(roster.at(1).edgeVoice));
    EXPECT_EQ(rig.model.voiceLabel(), "Neural voice for " + roster.at(1).defaultName);
    // A custom name takes the place of the default one in the label while the voice row stays the
    // same.
    characters.setCustomName(roster.at(1).id, "Mia");
    EXPECT_EQ(rig.model.voiceLabel(), "Neural voice for Mia");
    // Going back must bring up the voice chosen earlier and not the character's default.
    characters.setSelectedID(roster.at(0).id);
    EXPECT_EQ(rig.model.voiceIndex(), guy);
}

TEST(BackupVoiceSection, ShowsTheChoicesAndTheStatus) {
    VoiceRig rig;
    Preferences::standard().remove(UserDefaults::backupEngineKey);
    QmlFixture view(QUrl("qrc:/Nalia/BackupVoiceSection.qml"),
                    {{"speech", QVariant::fromValue(&rig.speech)}}, QSize(480, 220));
    ASSERT_TRUE(view.ok()) << view.errors().toStdString();
    EXPECT_EQ(view.find("backupHeader")->property("text").toString(),
              "BACKUP VOICE (when Gemini is busy or out of quota)");
    EXPECT_EQ(view.find("engineBox")->property("currentText").toString(),
              "Auto: Kokoro offline → Edge neural → System voice");
    for (const char *button : {"previewEdge", "previewKokoro", "previewComputer"})
        EXPECT_NE(view.find(button), nullptr) << button;
    EXPECT_EQ(view.find("backupStatus")->property("text").toString(), rig.speech.voiceStatus());
}
