/*
 * Drives the settings panel as a user would and checks what reaches the settings record, the
 * speech manager, the configuration file and the store folder. Two plain tests pin the value texts
 * and the tab titles; the others share a fixture that holds the process-wide controller and can
 * build the panel in a QML window. A typical test opens the panel, shows a tab, clicks items found
 * by object name, then reads the controller or the item texts back. Some also change the record
 * directly and expect the open panel to follow.
 */
#include "ai/NaliaAIClient.h"
#include "characters/CharacterStore.h"
#include "characters/NaliaCharacter.h"
#include "controller/NaliaController.h"
#include "core/NaliaConfigStore.h"
#include "core/NaliaSettings.h"
#include "core/NaliaStore.h"
#include "core/UserDefaults.h"
#include "fulllayout/PanelFormats.h"
#include "fulllayout/PanelLookModel.h"
#include "fulllayout/PanelShortcutLegend.h"
#include "fulllayout/SettingsPanelModel.h"
#include "fulllayout/SettingsTab.h"
#include "platform/Preferences.h"
#include "support/QmlFixture.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"
#include "voice/SpeechManager.h"
#include "voice/TTSQuota.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The settings panel on the program's controller, in the light or the dark appearance.
class SettingsPanelView : public testing::Test {
protected:
    // The first tab is process-wide state, so a test that changes it would otherwise decide where
    // the panels of later tests open.
    void TearDown() override { SettingsPanelModel::setInitialTab(SettingsTab::look); }

    // Builds a new panel and replaces the one from an earlier call. The ASSERTs leave only this
    // function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop when the panel did not load.
    void open(bool light = false) {
        view = QmlFixture::fromSource("import QtQuick\nimport Nalia\n"
                                      "Item { width: 360; height: 600\n"
                                      "  property bool light: " +
                                          QByteArray(light ? "true" : "false") +
                                          "\n"
                                          "  Binding { target: Theme; property: 'light'; "
                                          "value: light }\n"
                                          "  SettingsPanel { objectName: 'panel'; anchors.fill: "
                                          "parent } }",
                                      {}, QSize(360, 600));
        ASSERT_TRUE(view->ok()) << view->errors().toStdString();
        ASSERT_TRUE(view->show());
    }
    // A missing name is recorded as a failure but the null is still returned, so use this for
    // items that must exist and view->find() where absence is a valid answer.
    QQuickItem *item(const QString &name) const {
        QQuickItem *found = view->find<QQuickItem>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QString text(const QString &name) const { return item(name)->property("text").toString(); }
    // Scrolls the tab to the item first, as a user would.
    void click(const QString &name) { click(item(name)); }
    // The item's position is taken relative to the visible part of the tab. With contentY 50 and
    // an item at 700 in a shorter view, contentY becomes 50 + 700 - 100 = 650, which puts the item
    // 100 below the top edge. Near the start of the tab the sum can fall below zero and is held at
    // 0.
    void click(QQuickItem *target) {
        view->grab(); // lays out rows that changed since the last frame
        auto *flickable = item("content")->property("contentItem").value<QQuickItem *>();
        const QPointF at = target->mapToItem(flickable, QPointF(0, target->height() / 2));
        const double contentY = flickable->property("contentY").toDouble();
        if (at.y() < 0 || at.y() > flickable->height())
            flickable->setProperty("contentY", std::max(0.0, contentY + at.y() - 100));
        view->click(target);
    }
    void showTab(const QString &title) {
        click(QStringLiteral("tab") + title);
        ASSERT_TRUE(QTest::qWaitFor([&] { return tabTitle() == title; }));
    }
    // The panel keeps its tab as an index into allSettingsTabs(), so the order of that list
    // decides which title comes back.
    QString tabTitle() const {
        const int tab = item("panel")->property("tab").toInt();
        return rawValue(allSettingsTabs().value(tab));
    }
    const NaliaSettingsData &record() const { return c.settings()->data(); }
    void set(const char *field, const QVariant &value) {
        ASSERT_TRUE(c.settings()->setField(QString::fromLatin1(field), value)) << field;
    }

    // Shared by the whole process: what a test writes to the settings or the memory is not undone
    // by this fixture.
    NaliaController &c = NaliaController::shared();
    std::unique_ptr<QmlFixture> view;
};

QColor tabColor(QQuickItem *tab) {
    return tab->findChild<QQuickItem *>("title")->property("color").value<QColor>();
}

// The same colour and opacity, to a hundredth.
testing::AssertionResult near(const QColor &shown, const QColor &expected) {
    // rgb() leaves the opacity out, which is why alpha is compared separately and with a
    // tolerance.
    if (shown.rgb() == expected.rgb() && std::abs(shown.alphaF() - expected.alphaF()) < 0.01)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << shown.name(QColor::HexArgb).toStdString() << " is not "
                                       << expected.name(QColor::HexArgb).toStdString();
}

} // namespace

TEST(SettingsPanelTexts, ValueFormats) {
    struct Case {
        QString (*format)(double);
        double value;
        QString text;
    };
    // Percentages are cut, not rounded: 0.999 gives 99, and 1.15 gives 114 because 1.15 * 100 is
    // 114.99999999999999 in binary floating point. A tiny negative value loses its minus sign. The
    // other formats round: 1.375 becomes 1.38, while -0.355 becomes -0.35 because the stored
    // double lies just under 0.355 in size.
    for (const Case &c : {
             Case{PanelFormats::percent, 1.0, "100%"},
             {PanelFormats::percent, 0.999, "99%"},
             {PanelFormats::percent, 1.15, "114%"},
             {PanelFormats::percent, 0.55, "55%"},
             {PanelFormats::percent, 1.6, "160%"},
             {PanelFormats::percent, -0.001, "0%"},
             {PanelFormats::signedOffset, 0, "+0.00"},
             {PanelFormats::signedOffset, -0.355, "-0.35"},
             {PanelFormats::signedOffset, 150, "+150.00"},
             {PanelFormats::speed, 1, "1.00x"},
             {PanelFormats::speed, 1.375, "1.38x"},
             {PanelFormats::seconds, 1.8, "1.8s"},
             {PanelFormats::seconds, 0.6, "0.6s"},
         })
        EXPECT_EQ(c.format(c.value), c.text) << c.value;
}

TEST(SettingsPanelTexts, TabsAreMatchedByTheirExactTitle) {
    QStringList titles, symbols;
    for (const SettingsTab tab : allSettingsTabs()) {
        titles.append(rawValue(tab));
        symbols.append(symbolName(tab));
        // The title has to lead back to the same tab; the strings further down show that case and
        // a leading space count, and that an unknown title gives no tab.
        EXPECT_EQ(settingsTabFromRaw(rawValue(tab)), tab);
    }
    EXPECT_EQ(titles, (QStringList{"Look", "Character", "Voice", "Persona", "Memory", "More"}));
    EXPECT_EQ(symbols, (QStringList{"paintpalette.fill", "person.fill", "waveform",
                                    "theatermasks.fill", "brain.head.profile", "keyboard"}));
    for (const char *other : {"look", "VOICE", "", " More", "Settings"})
        EXPECT_EQ(settingsTabFromRaw(QString::fromLatin1(other)), std::nullopt) << other;
}

// A panel starts on the process-wide first tab (later panels too, once it was changed), the
// chosen tab gold with dark text and the others in the ink colour; the close button closes it.
TEST_F(SettingsPanelView, OpensOnTheFirstTabAndClosesItself) {
    // The first round ends on Voice, yet the second panel starts on Look again: choosing a tab
    // inside a panel leaves the process-wide first tab alone.
    for (const bool light : {false, true}) {
        SCOPED_TRACE(light ? "light" : "dark");
        ASSERT_NO_FATAL_FAILURE(open(light));
        EXPECT_EQ(tabTitle(), "Look");
        EXPECT_TRUE(near(tabColor(item("tabLook")), QColor::fromRgbF(0, 0, 0, 0.85f)));
        EXPECT_TRUE(near(tabColor(item("tabMemory")), light ? QColor::fromRgbF(0, 0, 0, 0.68f)
                                                            : QColor::fromRgbF(1, 1, 1, 0.8f)));
        EXPECT_NE(view->find<QQuickItem>("themes"), nullptr);

        showTab("Voice");
        EXPECT_NE(view->find<QQuickItem>("budget"), nullptr);
        // The items of a tab exist only while it is shown, so the theme tiles are gone here rather
        // than hidden.
        EXPECT_EQ(view->find<QQuickItem>("themes"), nullptr);
    }

    // Has to come before open(), since the panel takes its first tab when it is created.
    SettingsPanelModel::setInitialTab(SettingsTab::voice);
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(tabTitle(), "Voice");

    // The fixture creates the panel directly, not through the controller. Without this line the
    // controller might already report no open panel, and the click would prove nothing.
    c.setPanel(NaliaController::SidePanel::Settings);
    click("close");
    EXPECT_EQ(c.panel(), NaliaController::SidePanel::None);
}

// A tab taller than the panel scrolls under the header and the tab bar.
TEST_F(SettingsPanelView, TallTabsScrollInsideThePanel) {
    ASSERT_NO_FATAL_FAILURE(open());
    showTab("Voice");
    QQuickItem *content = item("content");
    EXPECT_LE(item("panel")->height(), 600);
    // The panel stays within the window's 600 while the content is taller than its view, so the
    // lower rows are reached by scrolling.
    EXPECT_GT(content->property("contentHeight").toDouble(), content->height());
}

// The photo is copied into the store folder before the setting points at it; a copy that
// fails leaves both the earlier file and the setting as they were.
TEST_F(SettingsPanelView, ChosenPhotoIsCopiedBeforeItIsShown) {
    QTemporaryDir pictures;
    const auto picture = [&](const QString &name, const QByteArray &bytes) {
        TestSupport::writeFile(pictures.filePath(name), bytes);
        return QUrl::fromLocalFile(pictures.filePath(name));
    };
    const QString store = NaliaStore::dir();
    PanelLookModel look(c);

    struct Case {
        QUrl chosen;
        QString stored;
        QByteArray bytes;
    };
    // The order matters. The suffix is kept as written, a name without one is stored as png, and
    // the last case chooses the stored background.png itself, which the case before it created;
    // copying a file onto itself must not empty it.
    for (const Case &p : {
             Case{picture("beach.JPG", "jpeg bytes"), "background.JPG", "jpeg bytes"},
             Case{picture("sunset", "png bytes"), "background.png", "png bytes"},
             Case{QUrl::fromLocalFile(store + "/background.png"), "background.png", "png bytes"},
         }) {
        SCOPED_TRACE(p.chosen.toString().toStdString());
        set("theme", "Ocean");
        // The theme was just set to Ocean, so each round shows that usePhoto() itself switches to
        // the photo theme.
        EXPECT_TRUE(look.usePhoto(p.chosen));
        EXPECT_EQ(record().photoPath, store + u'/' + p.stored);
        EXPECT_EQ(record().theme, BackgroundTheme::photo);
        EXPECT_EQ(look.photoLabel(), p.stored);
        EXPECT_EQ(TestSupport::readFile(record().photoPath), p.bytes);
    }
    // Storing the png left the earlier JPG in place, because the two differ in suffix.
    EXPECT_EQ(TestSupport::readFile(store + "/background.JPG"), "jpeg bytes");

    // A picture that went away, and one that fails halfway (a folder opens but cannot be read).
    QDir(pictures.path()).mkdir("album.png");
    for (const QString &name : {QStringLiteral("gone.JPG"), QStringLiteral("album.png")}) {
        // Clears the previous toast, so the message checked below belongs to this round.
        c.flash(QString());
        EXPECT_FALSE(look.usePhoto(QUrl::fromLocalFile(pictures.filePath(name))));
        EXPECT_TRUE(c.toastForView().startsWith("Couldn't use that photo: "));
    }
    EXPECT_EQ(TestSupport::readFile(store + "/background.JPG"), "jpeg bytes");
    EXPECT_EQ(TestSupport::readFile(store + "/background.png"), "png bytes");
    EXPECT_EQ(record().photoPath, store + "/background.png");
    // Exactly the two good copies remain; a partial copy left behind under a name starting with
    // "background" would show up as another entry.
    EXPECT_EQ(QDir(store).entryList({"background*"}, QDir::Files | QDir::Hidden),
              (QStringList{"background.JPG", "background.png"}));
}

// A theme tile shows its theme at once (gold border moving with it); the photo theme asks for
// a photo only while none is chosen; the conditional rows follow the record.
TEST_F(SettingsPanelView, LookTabFollowsTheRecord) {
    ASSERT_NO_FATAL_FAILURE(open());
    // The QML border is a grouped property, an object of its own, so its width is read in two
    // steps. A chosen tile has width 2, the others 0.8.
    const auto borderWidth = [&](int tile) {
        const QQuickItem *border =
            item(QStringLiteral("theme%1").arg(tile))->findChild<QQuickItem *>("border");
        return border->property("border").value<QObject *>()->property("width").toDouble();
    };
    click("theme5");
    EXPECT_EQ(record().theme, BackgroundTheme::ocean);
    EXPECT_EQ(borderWidth(5), 2);
    EXPECT_EQ(borderWidth(1), 0.8);

    // A second model on the same controller. It writes to the shared record, and the panel already
    // on screen has to pick the change up from there.
    PanelLookModel look(c);
    set("photoPath", "");
    // True means that the caller should ask for a photo. The theme is switched either way; with a
    // path stored, the same call returns false.
    EXPECT_TRUE(look.pick(10));
    EXPECT_EQ(record().theme, BackgroundTheme::photo);
    EXPECT_TRUE(item("photoRow")->isVisible());
    EXPECT_EQ(text("photoLabel"), "No photo chosen");
    set("photoPath", "/pictures/me.png");
    EXPECT_FALSE(look.pick(10));
    EXPECT_EQ(text("photoLabel"), "me.png");
    EXPECT_FALSE(item("customColours")->isVisible());
    EXPECT_FALSE(look.pick(9));
    EXPECT_TRUE(item("customColours")->isVisible());
    EXPECT_FALSE(item("photoRow")->isVisible());

    // Colours are stored as upper-case hex; text that is no colour shows the fallback.
    look.setColor1(QColor(0x12, 0xab, 0xef));
    EXPECT_EQ(record().color1, "#12ABEF");
    set("color2", "not a colour");
    EXPECT_EQ(look.color2(), QColor(0xFF, 0xB0, 0xA0));

    set("accentFollowsMood", true);
    EXPECT_FALSE(item("accent")->isVisible());
    click("followMood");
    EXPECT_FALSE(record().accentFollowsMood);
    EXPECT_TRUE(item("accent")->isVisible());

    set("glass", 0.999);
    EXPECT_EQ(item("glass")->findChild<QQuickItem *>("valueText")->property("text"), "99%");
    click("segment1");
    EXPECT_EQ(record().appearance, "light");
    for (const char *effect : {"sparkles", "glints", "aura", "animatedBackground"}) {
        // Compared with the value before the click, so the test does not depend on the defaults.
        // The switch's object name doubles as the record's JSON key.
        const bool before = record().toJson().value(QLatin1String(effect)).toBool();
        click(QString::fromLatin1(effect));
        EXPECT_NE(record().toJson().value(QLatin1String(effect)).toBool(), before) << effect;
    }
}

// Reset puts size and offsets back, each saved as it is set; the value texts follow the record
// even beyond the sliders' ranges.
TEST_F(SettingsPanelView, CharacterTabResetsSizeAndPosition) {
    ASSERT_NO_FATAL_FAILURE(open());
    showTab("Character");
    const auto valueText = [&](const char *slider) {
        return item(slider)->findChild<QQuickItem *>("valueText")->property("text").toString();
    };
    set("characterScale", 1.6);
    set("characterX", 150.0);
    set("characterY", -0.3);
    EXPECT_EQ((QStringList{valueText("size"), valueText("x"), valueText("y")}),
              (QStringList{"160%", "+150.00", "-0.30"}));

    // Created after the three changes above, so it counts the reset alone: one signal each for
    // size, x and y.
    QSignalSpy saved(c.settings(), &NaliaSettings::dataChanged);
    click("resetPosition");
    EXPECT_EQ(saved.size(), 3);
    EXPECT_EQ(record().characterScale, 1.0);
    EXPECT_EQ(record().characterX, 0.0);
    EXPECT_EQ(record().characterY, 0.0);
    EXPECT_EQ((QStringList{valueText("size"), valueText("x"), valueText("y")}),
              (QStringList{"100%", "+0.00", "+0.00"}));

    // The character picker heads the tab; a card chooses its character.
    CharacterStore &cast = CharacterStore::shared();
    // The cast is shared by the process, so the first choice is remembered and clicked again at
    // the end. If both ids were equal, the click would show nothing, hence the check before it.
    const QString first = cast.selectedID();
    const QString other = NaliaCharacter::all().at(2).id;
    ASSERT_NE(first, other);
    click("card-" + other);
    EXPECT_EQ(cast.selectedID(), other);
    click("card-" + first);
    EXPECT_LT(item("characterPicker")->y(), item("framing")->y());

    // Segment names are reused between tabs: segment1 is the wide camera here but the light
    // appearance on the Look tab. The right tab must be showing before the click.
    click("segment1");
    EXPECT_EQ(c.stageMode(), CameraStageMode::wideStage);
    click("segment0");
    EXPECT_EQ(c.stageMode(), CameraStageMode::closeup);
}

// The value texts, the voice switch, the budget naming the system voice, and the retry:
// every cooldown goes and the last reply is said again.
TEST_F(SettingsPanelView, VoiceTabControlsAndRetry) {
    ASSERT_NO_FATAL_FAILURE(open());
    showTab("Voice");
    const auto valueText = [&](const char *slider) {
        return item(slider)->findChild<QQuickItem *>("valueText")->property("text").toString();
    };
    EXPECT_EQ(valueText("speed"), "1.00x");
    EXPECT_EQ(valueText("silence"), "1.8s");
    EXPECT_TRUE(text("budget").contains(" all 5 Gemini voice models"));
    EXPECT_TRUE(text("budget").contains("system voice (" + c.speech()->systemVoiceName() + ")"));

    click("voiceOn");
    EXPECT_FALSE(c.speech()->voiceEnabled());
    // The switch has to reach both the stored record and the running speech manager.
    click("bargeIn");
    EXPECT_TRUE(record().bargeIn);
    EXPECT_TRUE(c.speech()->bargeInEnabled());

    Preferences::standard().setDictionary(UserDefaults::ttsCooldownsKey,
                                          QVariantMap{{"m1", 4e9}, {"m2", 4e9}});
    // Both cooldowns must be seen first, or the empty map after the click would prove nothing.
    ASSERT_EQ(TTSQuota::map().size(), 2);
    // Emptied so that a text spoken earlier cannot satisfy the comparison after the click.
    c.speech()->setLastSpokenText(QString());
    click("retry");
    // The key itself is removed, not left behind with an empty dictionary.
    EXPECT_FALSE(Preferences::standard().contains(UserDefaults::ttsCooldownsKey));
    EXPECT_TRUE(TTSQuota::map().isEmpty());
    EXPECT_EQ(c.speech()->lastSpokenText(), c.lastNaliaText());
}

// A persona brings its voice and names both; the chosen row is marked, and an id of no row
// marks none.
TEST_F(SettingsPanelView, PersonaTabChoosesThePersonaAndItsVoice) {
    ASSERT_NO_FATAL_FAILURE(open());
    showTab("Persona");
    // Asks all nine rows instead of stopping at the first marked one, so two marked rows at once
    // would show up as well.
    const auto marked = [&] {
        QList<int> rows;
        for (int i = 0; i < 9; ++i) {
            if (item(QStringLiteral("persona%1").arg(i))->property("selected").toBool())
                rows.append(i);
        }
        return rows;
    };
    EXPECT_EQ(marked(), QList<int>{0});
    // A voice other than the persona's is set first, which makes the change to Zephyr visible as
    // the work of the click.
    c.settings()->setVoiceName("Kore");
    click("persona2");
    EXPECT_EQ(record().persona, "coach");
    EXPECT_EQ(c.settings()->voiceName(), "Zephyr");
    EXPECT_EQ(c.toastForView(), "Hype Coach · voice Zephyr");
    EXPECT_EQ(marked(), QList<int>{2});
    EXPECT_EQ(item("persona2")->findChild<QQuickItem *>("detail")->property("text"),
              "High-energy motivator · voice Zephyr");

    set("persona", "pirate");
    EXPECT_EQ(marked(), QList<int>{});
}

// The shortcuts in the order handed in; the AI button asks for the credential sheet.
TEST_F(SettingsPanelView, MoreTabListsShortcutsAndOpensTheCredentials) {
    ASSERT_NO_FATAL_FAILURE(open());
    showTab("More");
    const QList<std::pair<QString, QString>> expected = {
        {"Space", "Push to talk (when not typing)"},
        {"Ctrl Shift Space", "Push to talk (anywhere)"},
        {"Ctrl L", "Live hands-free mode"},
        {"Esc", "Stop her talking / close panel"},
        {"Ctrl N", "New chat"},
        {"Ctrl F", "Search history"},
        {"Ctrl ,", "Settings"},
        {"Ctrl Shift M", "Mini floating window"},
        {"Ctrl R", "Replay last reply"},
        {"Ctrl Shift C", "Copy last reply"},
        {"Ctrl Shift W", "Wide / close-up"},
    };
    QList<std::pair<QString, QString>> shown;
    // Loops over the legend's own rows, so a row added to or dropped from it makes the two lists
    // differ.
    for (int i = 0; i < PanelShortcutLegend::rows().size(); ++i) {
        QQuickItem *row = item(QStringLiteral("shortcut%1").arg(i));
        shown.append({row->findChild<QQuickItem *>("keys")->property("text").toString(),
                      row->findChild<QQuickItem *>("description")->property("text").toString()});
    }
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(text("connectionStatus"), c.ai()->connectionStatusText());
    // Opening the sheet is a request held by the controller; the test checks that flag, not a
    // window.
    click("credentials");
    EXPECT_TRUE(c.showCredentials());
}

// The cloud voice chosen in the panel goes to the configuration file, without the key.
TEST_F(SettingsPanelView, VoiceTabWritesTheChosenVoiceWithoutTheKey) {
    // The key is put into the live configuration first; otherwise its absence from the file would
    // mean nothing.
    NaliaConfigStore::shared().config().apiKey = QStringLiteral("AIza-not-a-real-key");
    ASSERT_NO_FATAL_FAILURE(open());
    showTab("Voice");
    QQuickItem *box = item("geminiVoice");
    EXPECT_EQ(box->property("currentText").toString(), "Aoede — Breezy");
    // Looked up by label, so a reordered voice list does not break the test.
    const int kore = int(box->property("model").toStringList().indexOf("Kore — Firm"));
    ASSERT_GE(kore, 0);
    // Sends the signal of a user's pick without touching the box's index. The new text in the box
    // therefore has to come back from the stored choice.
    QMetaObject::invokeMethod(box, "activated", Q_ARG(int, kore));
    EXPECT_EQ(box->property("currentText").toString(), "Kore — Firm");
    const QByteArray file = TestSupport::readFile(NaliaConfigStore::shared().path());
    // The box shows "Kore — Firm", but the file gets the bare voice name.
    EXPECT_EQ(QJsonDocument::fromJson(file).object().value("ttsVoice").toString(), "Kore");
    EXPECT_FALSE(file.contains("AIza")) << file.toStdString();
    EXPECT_NE(view->find<QQuickItem>("backupVoice"), nullptr);
}

// Facts are added as typed (the controller trims and refuses short and repeated ones, and the
// field empties either way), edited in place under their id, and deleted.
TEST_F(SettingsPanelView, MemoryTabAddsEditsAndDeletesFacts) {
    ASSERT_NO_FATAL_FAILURE(open());
    showTab("Memory");
    EXPECT_TRUE(item("empty")->isVisible());
    EXPECT_EQ(text("footer"),
              "Stored only on this computer: " + NaliaStore::dir() + "/memory.json");
    EXPECT_TRUE(QFileInfo(NaliaStore::dir()).isAbsolute());

    QQuickItem *field = item("newFact");
    // Setting text from code does not emit textEdited, so the signal is sent by hand as typing
    // would. The field is captured by reference, which lets the lambda use the new field fetched
    // after the tab change below.
    const auto add = [&](const QString &typed, bool withReturn) {
        field->setProperty("text", typed);
        QMetaObject::invokeMethod(field, "textEdited");
        if (withReturn)
            QMetaObject::invokeMethod(field, "accepted");
        else
            click("add");
        EXPECT_EQ(field->property("text").toString(), "") << typed.toStdString();
    };
    // What is typed waits while another tab is shown.
    field->setProperty("text", "half a thought");
    QMetaObject::invokeMethod(field, "textEdited");
    showTab("Look");
    showTab("Memory");
    // Leaving the tab destroyed the old field, so the pointer must be fetched again. The draft
    // survived because it is kept outside the field.
    field = item("newFact");
    EXPECT_EQ(field->property("text").toString(), "half a thought");

    // Four entries leave two facts: "ab" is too short once trimmed, the tea is stored without its
    // full stop, its second spelling counts as a repeat despite the different case, and the name
    // is stored.
    add("  ab  ", true);
    add("I love jasmine tea.", false);
    add("i LOVE jasmine tea", true);
    add("My name is Priya", true);
    ASSERT_EQ(c.memory().size(), 2);
    EXPECT_EQ(c.memory()[0].text, "I love jasmine tea");
    EXPECT_FALSE(item("empty")->isVisible());

    // A copy, not a reference, so the id and creation time from before the edit can be compared
    // afterwards.
    const MemoryFact first = c.memory()[0];
    QQuickItem *edited = item("fact0")->findChild<QQuickItem *>("field");
    edited->forceActiveFocus();
    edited->setProperty("text", "I love oolong");
    QMetaObject::invokeMethod(edited, "textEdited");
    EXPECT_EQ(c.memory()[0].id, first.id);
    EXPECT_EQ(c.memory()[0].created, first.created);
    EXPECT_EQ(c.memory()[0].text, "I love oolong");
    EXPECT_EQ(c.memory()[1].text, "My name is Priya");
    // The same field object must survive the edit. If the row were rebuilt on a change, the user
    // would lose the focus while typing.
    EXPECT_EQ(item("fact0")->findChild<QQuickItem *>("field"), edited) << "the field stays";
    EXPECT_TRUE(edited->hasActiveFocus());
    // An edit is written to disk at once, with no separate save step.
    EXPECT_TRUE(TestSupport::readFile(NaliaStore::memoryPath()).contains("I love oolong"));

    // Rows are renumbered after a deletion, so fact0 is clicked twice: first the tea goes and the
    // name moves up, then the name goes. On the empty list value(0) returns a default fact, whose
    // text is empty.
    for (const QString &left : {QStringLiteral("My name is Priya"), QString()}) {
        click(item("fact0")->findChild<QQuickItem *>("delete"));
        EXPECT_EQ(c.memory().value(0).text, left);
    }
    EXPECT_TRUE(c.memory().isEmpty());
    EXPECT_TRUE(item("empty")->isVisible());
}
