/*
 * Exercises the choice of app icon from the stored preference to the places where it shows: the
 * window icon, the launcher's desktop entry and the picker's tiles. IconRig gives each manager a
 * temporary entry and icon folder, while the art comes from the program's resources unless a test
 * names other folders. Preferences and the window icon belong to the whole process, so they carry
 * over from one manager to the next, and several tests use this to play a later launch.
 */
#include "core/UserDefaults.h"
#include "platform/AppPaths.h"
#include "platform/DesktopEntries.h"
#include "platform/Preferences.h"
#include "settings/AppIconManager.h"
#include "settings/AppIconPickerModel.h"
#include "support/QmlFixture.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString entryText = QStringLiteral("[Desktop Entry]\nType=Application\nName=Nalia\n"
                                         "Exec=nalia\nIcon=nalia\nTerminal=false\n");

// A manager over the program's art, with a desktop entry and an icon folder of the test's own.
struct IconRig {
    // Members are initialised in the order they are declared, so the folder must stay ahead of the
    // two paths built from it.
    QTemporaryDir dir;
    QString entry = dir.filePath("applications/nalia.desktop");
    QString icons = dir.filePath("icons");

    // Gives the folders to search for art, then the desktop entry, then the folder for the
    // launcher's icon file. A test passes other folders to have no art at all or to check the
    // search order.
    AppIconManager::Places places(QStringList folders = {AppPaths::resourceDir() + "/art"}) const {
        return {folders, entry, icons};
    }
    // Called by the tests and not on construction, because a missing entry is a case of its own.
    void installEntry() const {
        QDir().mkpath(dir.filePath("applications"));
        TestSupport::writeFile(entry, entryText.toUtf8());
    }
    // An entry that yields no icon gives "(none)", which matches none of the names or paths the
    // tests expect.
    QString entryIcon() const { return DesktopEntries::iconOf(entry).value_or("(none)"); }
};

// QImage counts two images of different formats as unequal even when they look the same, so both
// sides of a comparison are brought to one format first.
QImage argb(const QImage &image) {
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Takes the first size the icon offers and returns a null image when it offers none, so an unset
// icon fails a comparison instead of reading from an empty list.
QImage windowIconImage() {
    const QIcon icon = QGuiApplication::windowIcon();
    return icon.availableSizes().isEmpty()
               ? QImage()
               : argb(icon.pixmap(icon.availableSizes().constFirst()).toImage());
}

QString artFile(const QString &file) {
    return AppPaths::resourceDir() + "/art/" + file + ".png";
}

// The windows show the picture at the size task bars draw, not at its full 1024 pixels.
QImage windowSized(const QString &file) {
    // Scaling with the same size and filter as the window icon is what lets the tests compare
    // pixel by pixel.
    return argb(
        QImage(artFile(file)).scaled(256, 256, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace

TEST(AppIconTheme, LookUpIsExactAndFallsBackToTheOriginal) {
    // Ids are matched with their case: "ruby" finds the theme, while "Ruby", its display name,
    // falls back to Original just as an empty or unknown id does.
    const QList<std::pair<const char *, const char *>> cases = {{"ruby", "Ruby"},
                                                                {"gold", "Gold"},
                                                                {"Ruby", "Original"},
                                                                {"", "Original"},
                                                                {"bogus", "Original"}};
    for (const auto &[id, name] : cases)
        EXPECT_EQ(AppIconTheme::byID(id).name, name) << id;
    QStringList files;
    for (const AppIconTheme &theme : AppIconTheme::all())
        files.append(theme.file);
    // Pins the order of the table as well as its file names; the picker lays out its tiles in the
    // same order.
    EXPECT_EQ(files, QStringList({"nalia_icon_1024", "appicon_emerald", "appicon_ruby",
                                  "appicon_sapphire", "appicon_neon", "appicon_gold"}));
    for (const QString &file : files)
        EXPECT_TRUE(QFile::exists(artFile(file)))
            << "the art generator draws " << file.toStdString();
}

TEST(AppIconManager, TheStoredChoiceIsKeptEvenWhenItNamesNoTheme) {
    const IconRig rig;
    const QList<std::pair<std::optional<QString>, QString>> cases = {
        {std::nullopt, "original"}, {"ruby", "ruby"}, {"bogus", "bogus"}};
    // A manager made afresh in each round sees the preference as a new launch would. An absent
    // value reads as "original", but "bogus" comes back unchanged and is not replaced by the
    // fallback.
    for (const auto &[stored, selected] : cases) {
        if (stored)
            Preferences::standard().setString(UserDefaults::appIconKey, *stored);
        else
            Preferences::standard().remove(UserDefaults::appIconKey);
        EXPECT_EQ(AppIconManager(rig.places()).selectedID(), selected);
    }
}

TEST(AppIconManager, ImagesComeFromTheFirstFolderAndAMissingOneIsLookedForAgain) {
    const IconRig rig;
    const QString first = rig.dir.filePath("resources"), second = rig.dir.filePath("work");
    QDir().mkpath(first);
    QDir().mkpath(second);
    AppIconManager icons(rig.places({first, second}));
    const AppIconTheme &ruby = AppIconTheme::byID("ruby");
    // Neither folder holds the picture yet. This miss must not be remembered, or the copies made
    // below would never be found.
    EXPECT_TRUE(icons.image(ruby).isNull());

    QFile::copy(artFile("appicon_ruby"), second + "/appicon_ruby.png");
    // Gold's picture is saved under ruby's file name in the first folder, so the pixels tell which
    // folder answered: gold means the first, ruby the second.
    QFile::copy(artFile("appicon_gold"), first + "/appicon_ruby.png");
    EXPECT_EQ(icons.url(ruby).toLocalFile(), first + "/appicon_ruby.png");
    EXPECT_EQ(argb(icons.image(ruby)), argb(QImage(artFile("appicon_gold"))));
    // With the first copy gone, the same manager has to fall through to the second folder, which
    // it can do only by looking at the disk again.
    QFile::remove(first + "/appicon_ruby.png");
    EXPECT_EQ(argb(icons.image(ruby)), argb(QImage(artFile("appicon_ruby"))))
        << "an image is read again each time";
}

TEST(AppIconManager, SelectingSetsTheWindowIconAndTheLauncherIcon) {
    IconRig rig;
    rig.installEntry();
    AppIconManager icons(rig.places());
    QSignalSpy selected(&icons, &AppIconManager::selectedIDChanged);

    EXPECT_TRUE(icons.select(AppIconTheme::byID("ruby")));
    EXPECT_EQ(icons.selectedID(), "ruby");
    EXPECT_EQ(selected.count(), 1);
    EXPECT_EQ(Preferences::standard().stringValue(UserDefaults::appIconKey), "ruby");
    EXPECT_EQ(windowIconImage(), windowSized("appicon_ruby"));
    const QString launcherIcon = rig.entryIcon();
    EXPECT_TRUE(launcherIcon.startsWith(rig.icons + "/")) << launcherIcon.toStdString();
    // The launcher gets the art file byte for byte at its full size, unlike the window icon, which
    // is scaled down to 256 pixels.
    EXPECT_EQ(TestSupport::readFile(launcherIcon), TestSupport::readFile(artFile("appicon_ruby")));
    EXPECT_EQ(argb(icons.entryImage()), argb(QImage(artFile("appicon_ruby"))));
    EXPECT_TRUE(icons.entryHasCustomIcon());
    // Two keys are kept: appIconKey holds what the user chose, and appIconBundleKey the theme the
    // desktop entry now shows. They differ when the entry could not be changed or the choice is
    // unknown.
    EXPECT_EQ(Preferences::standard().stringValue(UserDefaults::appIconBundleKey), "ruby");
    EXPECT_EQ(icons.status(), "");
    // Icon= still follows Exec= directly, so the line was replaced where it stood and not added at
    // the end.
    EXPECT_TRUE(TestSupport::readFile(rig.entry).contains("Exec=nalia\nIcon="))
        << "the rest of the entry stays as it was";

    // Another theme replaces the icon file; one without an image puts the installed icon back.
    EXPECT_TRUE(icons.select(AppIconTheme::byID("gold")));
    // Ruby's file was there before gold was chosen; a single file left means the old one was
    // removed.
    EXPECT_EQ(QDir(rig.icons).entryList(QDir::Files).size(), 1);
    // This manager shares the entry and the icon folder with the first one, but its art folder
    // does not exist. Selecting still returns true, because the entry could be set back to its
    // installed icon name.
    AppIconManager bare(rig.places({rig.dir.filePath("no-art")}));
    EXPECT_TRUE(bare.select(AppIconTheme::byID("neon")));
    EXPECT_EQ(rig.entryIcon(), "nalia");
    EXPECT_TRUE(QDir(rig.icons).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(windowIconImage(), windowSized("appicon_gold"))
        << "without an image the window keeps its icon";
}

TEST(AppIconManager, ALauncherIconThatCannotChangeIsSaidAndReportedFalse) {
    IconRig rig;
    AppIconManager icons(rig.places());
    // No entry has been installed yet. The choice is still stored and the window icon still
    // changes; only the launcher part fails, and with no entry showing the theme there is nothing
    // to record under appIconBundleKey.
    EXPECT_FALSE(icons.select(AppIconTheme::byID("sapphire")));
    EXPECT_EQ(icons.status(), AppIconManager::entryMissingStatus);
    EXPECT_EQ(Preferences::standard().stringValue(UserDefaults::appIconKey), "sapphire");
    EXPECT_EQ(windowIconImage(), windowSized("appicon_sapphire"));
    EXPECT_FALSE(Preferences::standard().contains(UserDefaults::appIconBundleKey));

    // The icon cannot be written where the entry is to find it.
    rig.installEntry();
    // A plain file standing where a parent folder is needed makes the folder impossible to create
    // for any user, whereas removed write permissions would not stop root.
    TestSupport::writeFile(rig.dir.filePath("plain-file"), "not a folder");
    AppIconManager blocked(
        {{AppPaths::resourceDir() + "/art"}, rig.entry, rig.dir.filePath("plain-file/icons")});
    EXPECT_FALSE(blocked.select(AppIconTheme::byID("emerald")));
    EXPECT_EQ(blocked.status(), AppIconManager::entryReadOnlyStatus);
    EXPECT_EQ(rig.entryIcon(), "nalia");

    // The first manager tries again now that the entry exists. Its success must also clear the
    // status left by the failure above.
    EXPECT_TRUE(icons.select(AppIconTheme::byID("emerald")));
    EXPECT_EQ(icons.status(), "");
}

TEST(AppIconManager, LaunchRewritesTheLauncherIconOnlyWhenItShowsAnotherTheme) {
    IconRig rig;
    rig.installEntry();
    // The manager is gone after this line; what it leaves in the entry, the icon folder and the
    // preferences stands for an earlier run of the program.
    AppIconManager(rig.places()).select(AppIconTheme::byID("ruby"));
    const QByteArray entry = TestSupport::readFile(rig.entry);

    // Same theme as recorded: only the windows change, the entry is left alone.
    TestSupport::writeFile(rig.entry, entry + "X-Mark=kept\n");
    AppIconManager(rig.places()).applyOnLaunch();
    EXPECT_TRUE(TestSupport::readFile(rig.entry).endsWith("X-Mark=kept\n"));

    // A bogus choice shows the original theme, which the entry does not show yet.
    Preferences::standard().setString(UserDefaults::appIconKey, "bogus");
    // The record still says "ruby" while the unknown choice resolves to "original", so the two
    // differ and the entry is rewritten. The record then names the theme shown, "original", and
    // not the stored "bogus".
    AppIconManager launched(rig.places());
    launched.applyOnLaunch();
    EXPECT_EQ(launched.selectedID(), "bogus");
    EXPECT_EQ(TestSupport::readFile(rig.entryIcon()),
              TestSupport::readFile(artFile("nalia_icon_1024")));
    EXPECT_EQ(Preferences::standard().stringValue(UserDefaults::appIconBundleKey), "original");
}

TEST(AppIconPicker, TilesFollowTheChoiceAndTheStatusLine) {
    IconRig rig;
    Preferences::standard().setString(UserDefaults::appIconKey, "bogus");
    // Without art the tiles must draw their placeholders, and without an installed entry the first
    // click must bring up the status for a missing entry.
    AppIconManager icons(rig.places({rig.dir.filePath("no-art")}));
    QmlFixture view(QUrl("qrc:/Nalia/AppIconPicker.qml"),
                    {{"icons", QVariant::fromValue(&icons)}, {"columns", 3}, {"size", 76}});
    ASSERT_TRUE(view.ok()) << view.errors().toStdString();
    ASSERT_TRUE(view.show());

    const QStringList order = {"original", "emerald", "ruby", "sapphire", "neon", "gold"};
    QList<QQuickItem *> tiles;
    for (const QString &id : order)
        tiles.append(view.find("tile_" + id));
    // Stops here if a tile is missing, since the checks below use the pointers directly.
    ASSERT_FALSE(tiles.contains(nullptr));
    // Two rows of three, in table order.
    EXPECT_EQ(tiles[0]->y(), tiles[2]->y());
    EXPECT_LT(tiles[0]->x(), tiles[1]->x());
    EXPECT_LT(tiles[1]->x(), tiles[2]->x());
    // With three columns, index 3 begins the second row, so it lies lower than index 2 and
    // directly under index 0.
    EXPECT_GT(tiles[3]->y(), tiles[2]->y());
    EXPECT_EQ(tiles[3]->x(), tiles[0]->x());

    const auto badgeShown = [&](int i) {
        // isVisible() is also false when a parent is hidden, so this tells whether the user can
        // see the badge.
        return tiles[i]->findChild<QQuickItem *>("badge")->isVisible();
    };
    for (int i = 0; i < tiles.size(); ++i)
        EXPECT_FALSE(badgeShown(i)) << "an unknown choice marks no tile";
    EXPECT_EQ(tiles[2]->property("accessibleName").toString(), "Ruby app icon");
    EXPECT_TRUE(tiles[2]->findChild<QQuickItem *>("placeholder")->isVisible()) << "no art";

    view.click(tiles[2]);
    EXPECT_EQ(icons.selectedID(), "ruby");
    EXPECT_TRUE(QTest::qWaitFor([&] { return badgeShown(2); }));
    EXPECT_EQ(tiles[2]->property("accessibleName").toString(), "Ruby app icon, selected");
    auto *status = view.find("iconStatus");
    EXPECT_EQ(status->property("text").toString(), AppIconManager::entryMissingStatus);

    rig.installEntry();
    // Clicking the tile that is already chosen must not be ignored: it tries the launcher again,
    // finds the entry this time, and the status line returns to its hint.
    view.click(tiles[2]);
    EXPECT_EQ(status->property("text").toString(), AppIconPickerModel::hint);

    // The list itself, filled, with a row chosen, and emptied.
    AppIconPickerModel model;
    // Attached while the model is still empty, so that it watches the rows come and go. In Fatal
    // mode a breach of the item model rules ends the program at once.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setIcons(&icons);
    EXPECT_EQ(model.rowCount(), order.size());
    // Row 4 is "neon" in the order above. Ruby at row 2, chosen by the click before, has to lose
    // its mark.
    model.tap(4);
    EXPECT_TRUE(model.index(4).data(AppIconPickerModel::SelectedRole).toBool());
    EXPECT_FALSE(model.index(2).data(AppIconPickerModel::SelectedRole).toBool());
    model.setIcons(nullptr);
    EXPECT_EQ(model.rowCount(), 0);
}
