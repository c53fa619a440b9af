/*
 * Renders pieces of the QML interface into PNG files for a person to look at, and does nothing
 * unless a folder is given in the environment. A helper wraps a QML snippet in a gradient backdrop
 * with the chosen theme, shows it and saves a grab. The test feeds it the dock's cards and the
 * settings tabs in both appearances, then the music card while a track plays. Apart from the
 * playing state, it asserts only that each view loads and shows.
 */
#include "automation/MusicCenter.h"
#include "controller/NaliaController.h"
#include "fulllayout/SettingsPanelModel.h"
#include "support/QmlFixture.h"

#include <QTest>
#include <gtest/gtest.h>

// The fatal assertions leave just this helper, so after a snippet that fails to load the caller
// goes on with its next picture.
static void capture(const QByteArray &inner, bool light, const QString &file, QSize size) {
    const QByteArray qml =
        "import QtQuick\nimport Nalia\nRectangle { width: " + QByteArray::number(size.width()) +
        "; height: " + QByteArray::number(size.height()) +
        "\n gradient: Gradient { GradientStop { position: 0; color: " +
        (light ? "'#f6d9e4'" : "'#3a1c71'") +
        " } GradientStop { position: 1; color: " + (light ? "'#c9e4f6'" : "'#d76d77'") + " } }\n" +
        " Binding { target: Theme; property: 'light'; value: " + (light ? "true" : "false") +
        " }\n" + inner + "\n}";
    auto view = QmlFixture::fromSource(qml, {}, size);
    ASSERT_TRUE(view->ok()) << view->errors().toStdString();
    ASSERT_TRUE(view->show());
    QTest::qWait(300);
    view->grab().save(file);
}

// Pictures of the dock's cards and of every settings tab, dark and light, to look at; taken
// only when CAPTURE_DIR names the folder for them.
TEST(Capture, All) {
    const QString dir = qEnvironmentVariable("CAPTURE_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "set CAPTURE_DIR to take the pictures";
    NaliaController &c = NaliaController::shared();
    c.addMemory("My name is Priya");
    c.addMemory("I love jasmine tea");
    for (const bool light : {false, true}) {
        const QString tag = light ? "light" : "dark";
        capture("Column { x: 20; y: 20; spacing: 12; width: 276\n"
                " MusicGlassWidget { width: 276; showSongSearch: true }\n"
                " NotesGlassWidget { width: 276 }\n"
                " MacSystemGlassWidget { width: 276 } }",
                light, dir + "/dock-" + tag + ".png", QSize(316, 860));
        for (int tab = 0; tab < 6; ++tab) {
            // Set before the snippet is built, so that the new panel starts on this tab.
            SettingsPanelModel::setInitialTab(allSettingsTabs()[tab]);
            capture("SettingsPanel { x: 20; y: 20 }", light,
                    dir + QString("/panel%1-").arg(tab) + tag + ".png", QSize(400, 640));
        }
    }
    c.music()->playStudioTrack(1);
    // The last picture is meant to show the playing state, so nothing is grabbed until playback is
    // reported, for at most ten seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return c.music()->isPlaying(); }, 10000));
    capture("MusicGlassWidget { x: 20; y: 20; width: 276 }", false, dir + "/music-playing.png",
            QSize(316, 240));
}
