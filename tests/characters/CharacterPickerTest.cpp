/*
 * Drives the picker's QML section with simulated clicks and key presses, then checks the outcome
 * in the drawn items, in the shared CharacterStore and in the stored preferences. The store is one
 * shared instance that outlives a single test, so the fixture erases the stored choice, the names
 * and the colour switch before each one. Items are found by their objectName, which ties these
 * tests to the names used in the QML.
 */
#include "CharacterTesting.h"
#include "characters/CharacterPickerModel.h"
#include "characters/CharacterStore.h"
#include "characters/NaliaCharacter.h"
#include "core/NaliaSettings.h"
#include "core/UserDefaults.h"
#include "support/QmlFixture.h"

#include <QAbstractItemModelTester>
#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QStringList roster = {"nalia", "bella", "c2", "c3", "c4"};

// The section in a window, over the program's character store.
class CharacterPickerTest : public testing::Test {
protected:
    void SetUp() override {
        // The members below are built before this runs, so the store and the section already exist
        // when the keys are removed.
        forgetStoredCharacter();
        prefs().remove(UserDefaults::characterThemeKey);
        ASSERT_TRUE(view.ok()) << view.errors().toStdString();
        ASSERT_TRUE(view.show());
    }

    QString text(const QString &objectName) const {
        return view.find<QQuickItem>(objectName)->property("text").toString();
    }
    QQuickItem *card(const QString &id) const { return view.find<QQuickItem>("card-" + id); }
    // Walks the roster, so the ids come out in card order, and an outline left behind on an
    // earlier card shows up as a second id.
    QStringList outlined() const {
        QStringList ids;
        for (const QString &id : roster) {
            if (card(id)->property("selected").toBool())
                ids.append(id);
        }
        return ids;
    }
    QString cardName(const QString &id) const {
        return card(id)->findChild<QQuickItem *>("cardName")->property("text").toString();
    }

    CharacterStore &store = CharacterStore::shared();
    QmlFixture view{QUrl("qrc:/Nalia/CharacterPickerSection.qml"), {}, QSize(420, 320)};
};

} // namespace

TEST_F(CharacterPickerTest, FiveCardsInRosterOrderWithTheChosenOneOutlined) {
    CharacterPickerModel model;
    // Watches the model's rows, indexes and signals while it is in use; Fatal makes a broken model
    // rule end the run instead of only being logged.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(model.rowCount(), 5);
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(model.data(model.index(row), CharacterPickerModel::IdRole), roster.at(row));
    EXPECT_EQ(outlined(), QStringList{"nalia"});
    EXPECT_EQ(text("heading"), "CHARACTER");

    view.click(card("c3"));
    EXPECT_EQ(store.selectedID(), "c3");
    EXPECT_EQ(outlined(), QStringList{"c3"});

    store.setSelectedID("someone"); // taken as it is: no card, the first row described
    EXPECT_EQ(outlined(), QStringList{});
    EXPECT_EQ(text("voiceLine"), CharacterPickerModel::voiceLine(NaliaCharacter::all().first()));
}

TEST_F(CharacterPickerTest, VoiceAndExpressionLines) {
    EXPECT_EQ(text("voiceLine"),
              "Glam & fabulous · Gemini voice: your Voice setting · Backup voice: "
              "en-US-AvaMultilingual");
    EXPECT_EQ(
        text("expressionsLine"),
        QString::fromUtf8("Expressions: 🙂 😊 😂 😠 😉 😢 😭 😮 🤔 😳 😍"));
    view.click(card("bella"));
    EXPECT_EQ(text("voiceLine"), "Warm & witty · Gemini voice: Kore · Backup voice: en-US-Jenny");
}

TEST_F(CharacterPickerTest, TheNameFieldStoresEveryEditForTheChosenCharacter) {
    auto *field = view.find<QQuickItem>("nameField");
    view.click(card("c2"));
    EXPECT_EQ(field->property("placeholderText").toString(), "Leo");
    // Keys are sent to the window, which hands them to the item with the active focus, so the
    // field has to take it before typing.
    field->forceActiveFocus();
    for (const char key : {'L', 'i', 'o'})
        QTest::keyClick(view.window(), key);
    EXPECT_EQ(store.names().value("c2"), "Lio");
    EXPECT_EQ(cardName("c2"), "Lio");

    view.click(card("c3"));
    // The field must not carry "Lio" over: c3 has no custom name, so the text is empty and the
    // built-in name shows as the placeholder.
    EXPECT_EQ(field->property("text").toString(), "");
    EXPECT_EQ(field->property("placeholderText").toString(), "Zane");
    view.click(card("c2"));
    EXPECT_EQ(field->property("text").toString(), "Lio");

    field->forceActiveFocus();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(view.window(), Qt::Key_Backspace);
    // Clearing the field keeps an entry with empty text instead of removing it, and the card then
    // falls back to the built-in name.
    EXPECT_TRUE(store.names().contains("c2"));
    EXPECT_EQ(store.names().value("c2"), "");
    EXPECT_EQ(cardName("c2"), "Leo");
}

TEST_F(CharacterPickerTest, TheColoursSwitchStoresItsKey) {
    auto *colours = view.find<QQuickItem>("characterColours");
    EXPECT_TRUE(colours->property("checked").toBool()) << "never written: on";
    view.click(colours);
    EXPECT_EQ(prefs().boolValue(UserDefaults::characterThemeKey), false);
    EXPECT_FALSE(colours->property("checked").toBool());
    // Written straight to the preferences, so the switch also has to follow a change it did not
    // make itself.
    prefs().setString(UserDefaults::characterThemeKey, "yes"); // not a Boolean: on
    EXPECT_TRUE(colours->property("checked").toBool());
}
