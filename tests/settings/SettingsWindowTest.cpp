/*
 * Tests the settings window from the controls down to what is stored. SettingsView loads the QML
 * view, finds controls by object name and sends their signals, and the tests then read the result
 * from preferences, a new settings object, the memory file or the view itself. Settings,
 * preferences, the character store and the controller are shared by the whole process, so a test
 * that depends on a starting value sets or clears it first. The last tests cover the host that
 * reuses one window and the parts that depend on the desktop.
 */
#include "automation/LinuxDesktopHost.h"
#include "automation/MacControl.h"
#include "automation/applescript/AppleScriptHost.h"
#include "characters/CharacterStore.h"
#include "characters/NaliaCharacter.h"
#include "controller/NaliaController.h"
#include "core/NaliaSettings.h"
#include "core/UserDefaults.h"
#include "platform/AppPaths.h"
#include "platform/Preferences.h"
#include "settings/SettingsWindowHost.h"
#include "settings/SettingsWindowModel.h"
#include "settings/ShortcutLegend.h"
#include "support/QmlFixture.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The settings view as the window shows it, driven through its controls as a user would: a
// control is given its new value and then sends the signal the user's gesture sends.
class SettingsView {
public:
    SettingsView()
        : m_view(QUrl("qrc:/Nalia/NaliaSettingsView.qml"), {}, QSize(560, 520)) {}

    bool ok() const { return m_view.ok(); }
    QString errors() const { return m_view.errors(); }
    // The model is reached as a plain QObject through the root's property, so tests read its
    // values and call its methods by name.
    QObject *model() const { return m_view.root()->property("model").value<QObject *>(); }

    void openTab(const QString &id) {
        QObject *tab = m_view.findObject("tab_" + id);
        // ASSERT_NE leaves only this function, not the test that called it, which is why the
        // helper returns void.
        ASSERT_NE(tab, nullptr) << id.toStdString();
        QMetaObject::invokeMethod(tab, "clicked");
    }
    QObject *find(const QString &name) const {
        QObject *object = m_view.findObject(name);
        EXPECT_NE(object, nullptr) << name.toStdString();
        return object;
    }
    QString text(const QString &name) const { return find(name)->property("text").toString(); }
    // isVisible() takes hidden parents into account, so a control on a tab that is not open counts
    // as not shown. An object that is not a visual item gives false.
    bool shown(const QString &name) const {
        auto *item = qobject_cast<QQuickItem *>(find(name));
        return item && item->isVisible();
    }

    void flip(const QString &name, bool on) {
        QObject *toggle = find(name + "Switch");
        // The value goes in before the signal because a handler reads it from the control. Setting
        // the property alone would not do, since Qt Quick Controls sends toggled only for a user's
        // gesture.
        toggle->setProperty("checked", on);
        QMetaObject::invokeMethod(toggle, "toggled");
    }
    bool isOn(const QString &name) const {
        return find(name + "Switch")->property("checked").toBool();
    }
    void slide(const QString &name, double value) {
        QObject *slider = find(name + "Slider");
        // As with the switches, the value is set first and moved is sent by hand, as the control
        // itself sends it only when the user drags.
        slider->setProperty("value", value);
        QMetaObject::invokeMethod(slider, "moved");
    }
    void choose(const QString &name, const QString &row) {
        QObject *box = find(name + "Box");
        // Rows are found by their text, so a test does not depend on their order. A missing row
        // stops here and no index of -1 is sent.
        const int index = box->property("model").toStringList().indexOf(row);
        ASSERT_GE(index, 0) << row.toStdString();
        // The box's own current row is not touched; only the index travels with the signal, as the
        // row the user picked.
        QMetaObject::invokeMethod(box, "activated", Q_ARG(int, index));
    }
    QString chosen(const QString &name) const {
        return find(name + "Box")->property("currentText").toString();
    }
    void click(const QString &name) { QMetaObject::invokeMethod(find(name), "clicked"); }
    QStringList stockControls() const {
        return QmlFixture::stockControls(qobject_cast<QQuickItem *>(m_view.root()));
    }

private:
    QmlFixture m_view;
};

} // namespace

TEST(SettingsWindow, TheTabShownIsRememberedAndAnUnknownOneShowsGeneral) {
    Preferences::standard().remove(UserDefaults::settingsTabKey);
    {
        // The block ends the first view's life, so the view made after it can know the tab only
        // from the preferences.
        SettingsView view;
        ASSERT_TRUE(view.ok()) << view.errors().toStdString();
        EXPECT_EQ(view.model()->property("tabTitle").toString(), "General");
        view.openTab("voice");
        EXPECT_EQ(Preferences::standard().stringValue(UserDefaults::settingsTabKey), "voice");
    }
    EXPECT_EQ(SettingsView().model()->property("tabTitle").toString(), "Voice");

    Preferences::standard().setString(UserDefaults::settingsTabKey,
                                      "memory"); // as the sidebar's Memory tile does
    SettingsView view;
    EXPECT_EQ(view.model()->property("tabTitle").toString(), "Memory");
    Preferences::standard().setString(UserDefaults::settingsTabKey, "bogus");
    // The preference was written while the view was open, so the model is told to read it again.
    // An unknown id shows General but is left in the preferences as it stands.
    QMetaObject::invokeMethod(view.model(), "readStoredTab");
    EXPECT_EQ(view.model()->property("tabTitle").toString(), "General");
    EXPECT_EQ(Preferences::standard().stringValue(UserDefaults::settingsTabKey), "bogus");
}

// Every control of the record, set through its item, is read back by a settings object made
// afresh, as at the next launch.
TEST(SettingsWindow, ControlsWriteTheRecordAtOnce) {
    SettingsView view;
    ASSERT_TRUE(view.ok()) << view.errors().toStdString();
    // Set through the shared settings while the view is open, so the label has to follow a change
    // it did not make itself.
    NaliaSettings::shared().setSilenceSeconds(1.8);
    EXPECT_EQ(view.text("pauseValue"), "1.8 s");

    // One step of the table: the tab to open, the gesture to make there, and the test that a newly
    // made settings object must pass.
    struct Case {
        const char *tab;
        std::function<void(SettingsView &)> act;
        std::function<bool(const NaliaSettings &)> stored;
    };
    // Values beyond a slider's range are stored as the nearest limit: a pause of 9 becomes 2.5 and
    // 0 becomes 0.6, a size of 5 becomes 1.6, a horizontal offset of -999 becomes -300 and a speed
    // of 0.1 becomes 0.7. The vertical 120 lies within its range and is kept. The order matters:
    // resetPosition follows the three sliders it has to undo, and the pause of 0 is the last one
    // set, which the check after the loop relies on.
    const QList<Case> cases = {
        {"general", [](SettingsView &v) { v.flip("autoSpeak", false); },
         [](const NaliaSettings &s) { return !s.autoSpeak(); }},
        {"general", [](SettingsView &v) { v.flip("bargeIn", true); },
         [](const NaliaSettings &s) { return s.bargeIn(); }},
        {"general", [](SettingsView &v) { v.slide("pause", 9); },
         [](const NaliaSettings &s) { return s.silenceSeconds() == 2.5; }},
        {"general", [](SettingsView &v) { v.slide("pause", 0); },
         [](const NaliaSettings &s) { return s.silenceSeconds() == 0.6; }},
        {"appearance", [](SettingsView &v) { v.click("appearance_Light"); },
         [](const NaliaSettings &s) { return s.appearance() == "light"; }},
        {"appearance", [](SettingsView &v) { v.choose("theme", "Ocean"); },
         [](const NaliaSettings &s) { return s.theme() == "Ocean"; }},
        {"appearance", [](SettingsView &v) { v.flip("gentleMotion", false); },
         [](const NaliaSettings &s) { return !s.animatedBackground(); }},
        {"appearance", [](SettingsView &v) { v.flip("glints", false); },
         [](const NaliaSettings &s) { return !s.glints(); }},
        {"appearance", [](SettingsView &v) { v.flip("aura", true); },
         [](const NaliaSettings &s) { return s.aura(); }},
        {"appearance", [](SettingsView &v) { v.flip("accentFollowsMood", false); },
         [](const NaliaSettings &s) { return !s.accentFollowsMood(); }},
        {"appearance", [](SettingsView &v) { v.slide("size", 5); },
         [](const NaliaSettings &s) { return s.characterScale() == 1.6; }},
        {"appearance", [](SettingsView &v) { v.slide("horizontal", -999); },
         [](const NaliaSettings &s) { return s.characterX() == -300; }},
        {"appearance", [](SettingsView &v) { v.slide("vertical", 120); },
         [](const NaliaSettings &s) { return s.characterY() == 120; }},
        {"appearance", [](SettingsView &v) { v.click("resetPosition"); },
         [](const NaliaSettings &s) {
             // Reset brings back all three values at once: scale 1 and no offset either way.
             return s.characterScale() == 1 && s.characterX() == 0 && s.characterY() == 0;
         }},
        {"character",
         [](SettingsView &v) { v.choose("personality", "Hype Coach — High-energy motivator"); },
         [](const NaliaSettings &s) { return s.persona() == "coach"; }},
        {"voice", [](SettingsView &v) { v.slide("speed", 0.1); },
         [](const NaliaSettings &s) { return s.speechRate() == 0.7; }},
    };
    for (int i = 0; i < cases.size(); ++i) {
        // Adds the row's index to a failure message, as the rows have no names of their own.
        SCOPED_TRACE(i);
        view.openTab(cases[i].tab);
        cases[i].act(view);
        // The object is made anew for each row, so a value held only in the view or the shared
        // settings would not pass.
        EXPECT_TRUE(cases[i].stored(NaliaSettings()));
    }
    // The label shows the limited value, not the 0 that was sent.
    EXPECT_EQ(view.text("pauseValue"), "0.6 s");
}

TEST(SettingsWindow, EffectSwitchesReadOnUntilTurnedOff) {
    NaliaSettings::shared(); // past the first launch's migration, which turns one switch off
    // A missing value must read as on, so these two keys start without one. The third key holds
    // text that is no Boolean and has to read as on as well.
    for (const QString &key : {UserDefaults::buttonSoundsKey, UserDefaults::arcadeKey})
        Preferences::standard().remove(key);
    Preferences::standard().setString(UserDefaults::characterThemeKey, "no"); // not a Boolean
    SettingsView view;
    view.openTab("appearance");
    const QList<std::pair<QString, QString>> switches = {
        {"buttonSounds", UserDefaults::buttonSoundsKey},
        {"arcadeColours", UserDefaults::arcadeKey},
        {"characterColours", UserDefaults::characterThemeKey}};
    for (const auto &[name, key] : switches) {
        EXPECT_TRUE(view.isOn(name)) << name.toStdString();
        view.flip(name, false);
        EXPECT_EQ(Preferences::standard().boolValue(key), false) << name.toStdString();
        // The switch must still be off after the write, now because of the stored value.
        EXPECT_FALSE(view.isOn(name));
    }
}

TEST(SettingsWindow, BackgroundRowsFollowTheTheme) {
    SettingsView view;
    view.openTab("appearance");
    // The colour rows and the photo button exclude each other, so both are checked after each
    // change of theme.
    view.choose("theme", "Custom Colours");
    EXPECT_TRUE(view.shown("colour1"));
    EXPECT_FALSE(view.shown("choosePhoto"));
    EXPECT_EQ(view.find("colour1")->property("colour").value<QColor>(), QColor("#3A1C71"));
    view.choose("theme", "Photo");
    EXPECT_FALSE(view.shown("colour1"));
    EXPECT_TRUE(view.shown("choosePhoto"));
}

TEST(SettingsWindow, MemoryTabAddsTrimmedFactsOnceAndRemovesThem) {
    SettingsView view;
    view.openTab("memory");
    // textEdited comes first and hands the draft to the model; accepted, the Return key, then adds
    // that draft.
    const auto typeAndReturn = [&](const QString &text) {
        QObject *field = view.find("newFact");
        field->setProperty("text", text);
        QMetaObject::invokeMethod(field, "textEdited");
        QMetaObject::invokeMethod(field, "accepted");
    };
    // Reads the file on disk and not the controller's list. Text that is not valid JSON gives an
    // empty array.
    const auto memoryFile = [] {
        return QJsonDocument::fromJson(TestSupport::readFile(AppPaths::dataDir() + "/memory.json"))
            .array();
    };
    EXPECT_TRUE(view.shown("nothingYet"));
    QObject *add = view.find("addFact");
    for (const char *blank : {"", "   ", "\t "}) {
        view.find("newFact")->setProperty("text", blank);
        QMetaObject::invokeMethod(view.find("newFact"), "textEdited");
        EXPECT_FALSE(add->property("enabled").toBool()) << blank;
    }
    // The button and the adding judge blank text differently. Spaces and tabs alone leave the
    // button off, while a line break turns it on; the adding then finds nothing to keep and leaves
    // the field as it was.
    view.find("newFact")->setProperty("text", "\n");
    QMetaObject::invokeMethod(view.find("newFact"), "textEdited");
    EXPECT_TRUE(add->property("enabled").toBool()) << "a line break counts";
    QMetaObject::invokeMethod(add, "clicked");
    EXPECT_EQ(view.text("newFact"), "\n") << "and adds nothing";

    typeAndReturn("  likes jazz  ");
    EXPECT_EQ(view.text("newFact"), "");
    // One text of two letters and one that repeats the stored fact in other capitals. Neither is
    // added, yet the field is cleared as after a success.
    for (const char *ignored : {"ab", "Likes JAZZ"}) {
        typeAndReturn(ignored);
        EXPECT_EQ(view.text("newFact"), "") << ignored;
    }
    // Must stop the test on a wrong size, because first() may not be called on an empty list.
    ASSERT_EQ(NaliaController::shared().memory().size(), 1);
    EXPECT_EQ(NaliaController::shared().memory().first().text, "likes jazz");
    EXPECT_FALSE(view.shown("nothingYet"));
    EXPECT_EQ(memoryFile().size(), 1);

    // One fact is stored, so there is a single delete button to find. The removal has to reach the
    // file as well as the list in memory.
    view.click("deleteFact");
    EXPECT_TRUE(NaliaController::shared().memory().isEmpty());
    EXPECT_TRUE(memoryFile().isEmpty());
}

// The legend lists the keys the app really uses; its wake-word row, like the General tab's
// switch, names the selected character as it is called now.
TEST(SettingsWindow, ShortcutLegendListsTheAppsKeysAndTheCharactersName) {
    const QList<std::pair<QString, QString>> talking = {
        {"Push to talk", "Space  or  Ctrl+Shift+Space"},
        {"Live conversation", "Ctrl+L"},
        {"“Hey Nalia” wake word", "Ctrl+K"},
        {"Stop talking", "Ctrl+.  or  Esc"},
        {"Replay last reply", "Ctrl+R"},
    };
    const QList<std::pair<QString, QString>> window = {
        {"New chat", "Ctrl+N"},           {"Search history", "Ctrl+F"},
        {"Notes Studio", "Ctrl+Shift+N"}, {"Command Center", "Ctrl+T"},
        {"Sidebar", "Ctrl+Alt+S"},        {"Wide / Close-up", "Ctrl+Shift+W"},
        {"Mini window", "Ctrl+Shift+M"},  {"Settings", "Ctrl+,"},
    };
    const QList<std::pair<QString, QString>> music = {
        {"Play / pause music", "Ctrl+Shift+P"},
        {"Next track", "Ctrl+]"},
        {"Save reply as note", "Ctrl+Shift+S"},
        {"Copy last reply", "Ctrl+Shift+C"},
    };
    // Sections and rows are compared by position, so moving a row in the legend fails the test as
    // much as changing its keys does.
    const QList<std::pair<QString, QList<std::pair<QString, QString>>>> expected = {
        {"Talking", talking}, {"Window", window}, {"Music & Notes", music}};

    ShortcutLegend legend;
    const QVariantList sections = legend.sections();
    // The sizes are checked before the loops, since both sides are then read by the same index.
    ASSERT_EQ(sections.size(), expected.size());
    for (int s = 0; s < sections.size(); ++s) {
        const QVariantMap section = sections[s].toMap();
        EXPECT_EQ(section["title"].toString(), expected[s].first);
        const QVariantList rows = section["rows"].toList();
        ASSERT_EQ(rows.size(), expected[s].second.size()) << s;
        for (int r = 0; r < rows.size(); ++r) {
            EXPECT_EQ(rows[r].toMap()["action"].toString(), expected[s].second[r].first);
            EXPECT_EQ(rows[r].toMap()["keys"].toString(), expected[s].second[r].second);
        }
    }

    // Made before the renaming, so the switch's label has to change while the view is open and is
    // not simply built with the new name.
    SettingsView view;
    QSignalSpy changed(&legend, &ShortcutLegend::sectionsChanged);
    CharacterStore &store = CharacterStore::shared();
    store.setCustomName(store.selectedID(), "Mia");
    EXPECT_GE(changed.count(), 1);
    const QString renamed = "“Hey Mia” wake word";
    // Section 0 is "Talking" and its row 2 is the wake word, as in the table above.
    EXPECT_EQ(legend.sections()[0].toMap()["rows"].toList()[2].toMap()["action"].toString(),
              renamed);
    EXPECT_EQ(view.find("wakeWord")->property("label").toString(), renamed);
}

// One window serves every opening; each opening shows the tab asked for, and what was half
// typed in the Memory tab goes when the window is closed.
TEST(SettingsWindow, TheHostReopensOneWindowOnTheTabAskedFor) {
    // This fixture is here only for its QML engine. It is declared before the host so that the
    // engine outlives the window made with it.
    const auto engineOwner = QmlFixture::fromSource("import QtQuick\nItem {}");
    SettingsWindowHost host(engineOwner->engine());
    ASSERT_TRUE(host.open("memory"));
    QQuickWindow *window = host.window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->size(), QSize(560, 520));
    EXPECT_EQ(window->title(), "Memory");

    // The pointer is kept across the close and used again after the reopening, which works because
    // the window and its Memory tab are kept and not rebuilt.
    QObject *entry = window->findChild<QObject *>("newFact");
    ASSERT_NE(entry, nullptr);
    entry->setProperty("text", "half a tho");
    // Tells the model of the half-typed text, so the close has a draft to drop and not just a
    // field to clear.
    QMetaObject::invokeMethod(entry, "textEdited");
    window->close();
    EXPECT_FALSE(window->isVisible());

    ASSERT_TRUE(host.open());
    // The same address shows that closing hid the window and did not delete it.
    EXPECT_EQ(host.window(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(entry->property("text").toString(), "");
    ASSERT_TRUE(host.open("shortcuts"));
    EXPECT_EQ(window->title(), "Shortcuts");
}

// The Character tab's colour switch writes the same stored switch as the Appearance tab's,
// and each shows what the other wrote.
TEST(SettingsWindow, BothColourSwitchesShowTheOneStoredValue) {
    // Made before the key is removed, so that the migration of a first launch is over and cannot
    // write the switch afterwards.
    NaliaSettings::shared();
    Preferences::standard().remove(UserDefaults::characterThemeKey);
    SettingsView view;
    view.openTab("character");
    // Searched for below the picker, so this is the Character tab's own switch; the one on the
    // Appearance tab is named characterColoursSwitch.
    QObject *pickerSwitch = view.find("characterPicker")->findChild<QObject *>("characterColours");
    ASSERT_NE(pickerSwitch, nullptr);
    EXPECT_TRUE(pickerSwitch->property("checked").toBool());
    pickerSwitch->setProperty("checked", false);
    QMetaObject::invokeMethod(pickerSwitch, "toggled");
    EXPECT_EQ(Preferences::standard().boolValue(UserDefaults::characterThemeKey), false);

    view.openTab("appearance");
    EXPECT_FALSE(view.isOn("characterColours"));
    view.flip("characterColours", true);
    // The Character tab is no longer the open one, but its switch still exists and must follow the
    // value the other tab wrote.
    EXPECT_TRUE(pickerSwitch->property("checked").toBool());
}

// No tab is left with the desktop style's flat switches, grey buttons or bare pickers and
// fields: each draws the app's own controls.
TEST(SettingsWindow, EveryTabDrawsTheAppsOwnControls) {
    SettingsView view;
    ASSERT_TRUE(view.ok()) << view.errors().toStdString();
    for (const QString &tab :
         {"general", "appearance", "character", "voice", "memory", "shortcuts"}) {
        // Each tab is opened before the walk, so that its controls are in place to be looked at.
        view.openTab(tab);
        EXPECT_EQ(view.stockControls(), QStringList()) << tab.toStdString();
    }
}

// The way to the desktop's automation settings shows only where the desktop has them: on
// macOS, not on the Linux desktops, where the button would open nothing.
TEST(SettingsWindow, AutomationSettingsShowOnlyWhereTheDesktopHasThem) {
    struct Case {
        std::shared_ptr<DesktopHost> host;
        bool shown;
    };
    for (const Case &host : {Case{std::make_shared<AppleScriptHost>(), true},
                             Case{std::make_shared<LinuxDesktopHost>(), false}}) {
        // The host is set before the view is made, so the view finds it from the start. It holds
        // for the whole process, and the Linux host, last in the list, stays in use after the
        // loop.
        MacControl::useHost(host.host);
        SettingsView view;
        view.openTab("general");
        EXPECT_EQ(view.shown("openAutomation"), host.shown);
        // This button shows on both hosts, which proves that the General tab is open and that a
        // hidden openAutomation is due to the host.
        EXPECT_TRUE(view.shown("openCredentials"));
    }
}
