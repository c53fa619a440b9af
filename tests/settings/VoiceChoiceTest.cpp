/*
 * Drives a voice choice against a configuration file in a temporary folder and checks the index it
 * reports, the signal it sends and what the file holds afterwards. The file is written and its
 * path put in NALIA_CONFIG before the choice is built.
 */
#include "core/NaliaSettings.h"
#include "settings/GeminiVoiceChoice.h"
#include "settings/GeminiVoices.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(GeminiVoiceChoice, TheChosenVoiceGoesToTheConfigurationFileWithoutTheKey) {
    QTemporaryDir dir;
    const QString path = dir.filePath("nalia_config.json");
    TestSupport::writeFile(path, R"({"apiKey":"AIza-not-a-real-key","modelName":"gemini-x"})");
    qputenv("NALIA_CONFIG", path.toUtf8());

    GeminiVoiceChoice choice;
    EXPECT_EQ(choice.labels().size(), 30);
    EXPECT_EQ(choice.labels().first(), "Aoede — Breezy");
    EXPECT_EQ(choice.currentIndex(), 0) << "no voice configured reads as Aoede";

    QSignalSpy changed(&choice, &GeminiVoiceChoice::changed);
    const int puck = int(choice.labels().indexOf("Puck — Upbeat"));
    choice.choose(puck);
    EXPECT_EQ(choice.currentIndex(), puck);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(choice.saveProblem(), "");
    const QJsonObject file = QJsonDocument::fromJson(TestSupport::readFile(path)).object();
    EXPECT_EQ(file.value("ttsVoice").toString(), "Puck");
    EXPECT_EQ(file.value("modelName").toString(), "gemini-x");
    // The key was in the file at the start, so this shows it was taken out, while modelName
    // survived the same save.
    EXPECT_FALSE(file.contains("apiKey"));

    // Set on the shared settings instead of through choose(), so the index has to follow a change
    // made elsewhere.
    NaliaSettings::shared().setVoiceName("Nova");
    EXPECT_EQ(choice.currentIndex(), -1) << "a name outside the table";
}
