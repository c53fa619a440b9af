/*
 * Checks that typed preferences come back only as the type they were stored with, and that a
 * damaged settings file is set aside rather than lost. The preference tests share one standard
 * instance and write through one typed setter, then read through matching and mismatching getters.
 * The settings-file tests call the preparation step directly on a file in a temporary folder. The
 * final test joins both parts: a damaged file is planted first, and the preferences must then
 * report it and keep the copy intact.
 */
#include "platform/Preferences.h"
#include "platform/SettingsFile.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

Preferences &prefs() {
    return Preferences::standard();
}

} // namespace

TEST(Preferences, AbsentWrongTypeAndFalseStayDistinct) {
    prefs().setBool("flag.false", false);
    prefs().setString("flag.string", "false");

    // A missing key and a key of another type both read as nullopt, and contains() is what tells
    // them apart. A stored false is a filled optional, so callers can give a default without
    // overriding the user's choice.
    EXPECT_FALSE(prefs().contains("flag.absent"));
    EXPECT_EQ(prefs().boolValue("flag.absent"), std::nullopt);

    EXPECT_TRUE(prefs().contains("flag.string"));
    EXPECT_EQ(prefs().boolValue("flag.string"), std::nullopt);

    EXPECT_EQ(prefs().boolValue("flag.false"), std::optional<bool>(false));
    EXPECT_EQ(prefs().stringValue("flag.false"), std::nullopt);
}

TEST(Preferences, ValuesKeepTheirTypeAcrossARestart) {
    prefs().setDouble("number", 1.8);
    prefs().setInt("count", 42);
    // This text and "t:2024-03-31" below begin like a type tag. They must return as the same
    // strings and not be taken for a number or a date.
    prefs().setString("text", "n:looks like a tag");
    prefs().setString("plain", "Aoede / Kore");
    // The length is explicit because the data holds a NUL, where a plain C string would stop.
    // Seven bytes of JSON, the NUL and the x make nine, and the literal's own terminator is the
    // tenth.
    prefs().setData("data", QByteArray("{\"a\":1}\0x", 10));
    // One element and no element are the edge cases of a list: the first must not turn into a
    // plain string, nor the second into an absent key.
    prefs().setStringList("one", {"single"});
    prefs().setStringList("none", {});
    prefs().setDictionary("map", {{"c1", "Bella"}});
    prefs().setDate("day", QDate(2024, 3, 31));
    prefs().setString("not a day", "t:2024-03-31");
    prefs().sync();

    EXPECT_EQ(prefs().doubleValue("number"), 1.8);
    EXPECT_EQ(prefs().intValue("count"), 42);
    // Conversion goes one way: the integer 42 may be read as 42.0, but 1.8 is refused as an
    // integer rather than rounded.
    EXPECT_EQ(prefs().doubleValue("count"), 42.0);
    EXPECT_EQ(prefs().intValue("number"), std::nullopt);
    EXPECT_EQ(prefs().stringValue("text"), QString("n:looks like a tag"));
    EXPECT_EQ(prefs().doubleValue("text"), std::nullopt);
    EXPECT_EQ(prefs().stringValue("plain"), QString("Aoede / Kore"));
    EXPECT_EQ(prefs().dataValue("data"), QByteArray("{\"a\":1}\0x", 10));
    EXPECT_EQ(prefs().stringValue("data"), std::nullopt);
    EXPECT_EQ(prefs().stringListValue("one"), QStringList{"single"});
    EXPECT_EQ(prefs().stringListValue("none"), QStringList{});
    EXPECT_EQ(prefs().dictionaryValue("map"), (QVariantMap{{"c1", "Bella"}}));
    EXPECT_EQ(prefs().dateValue("day"), QDate(2024, 3, 31));
    EXPECT_EQ(prefs().stringValue("day"), std::nullopt);
    EXPECT_EQ(prefs().dateValue("not a day"), std::nullopt);
    EXPECT_EQ(prefs().dateValue("count"), std::nullopt);
}

TEST(Preferences, RemoveMakesAKeyAbsent) {
    prefs().setBool("gone", true);
    prefs().remove("gone");
    EXPECT_FALSE(prefs().contains("gone"));
}

TEST(Preferences, WritesAndRemovalsAnnounceTheirKey) {
    QSignalSpy changed(&prefs(), &Preferences::changed);
    prefs().setBool("nalia.arcade", false);
    prefs().setString("other", "x");
    prefs().remove("nalia.arcade");
    // Exactly one signal per operation is expected, a removal included, in the order the calls
    // were made.
    ASSERT_EQ(changed.size(), 3);
    EXPECT_EQ(changed.at(0).at(0).toString(), QString("nalia.arcade"));
    EXPECT_EQ(changed.at(1).at(0).toString(), QString("other"));
    EXPECT_EQ(changed.at(2).at(0).toString(), QString("nalia.arcade"));
}

TEST(SettingsFile, AnUnparsableFileIsKeptAsideAndWhatCouldBeReadStays) {
    // Explicit lengths keep the NUL bytes in the contents. In the last case the section header
    // lacks its bracket, yet its key is still expected as broken/rate, while voice from [General]
    // carries no prefix.
    const struct {
        const char *what;
        QByteArray contents;
        QStringList readable;
    } cases[] = {
        {"binary", QByteArray("\xff\xfe\x00\x01garbage", 11), {}},
        {"binary Qt reads as a key", QByteArray("\xff\xfe\x00\x01garbage\0x", 13), {}},
        {"text without a setting", "just some words\nno settings here\n", {}},
        {"an archive", QByteArray("PK\x03\x04\x14\x00\x00\x00\x08\x00", 10), {}},
        {"a picture", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), {}},
        {"an unclosed section",
         "[General]\nvoice=Kore\n[broken\nrate=2\n",
         {"broken/rate", "voice"}},
    };
    for (const auto &c : cases) {
        // A new folder for each case keeps the copies apart, as names stamped to the second could
        // otherwise coincide.
        QTemporaryDir dir;
        const QString path = dir.filePath("Nalia.ini");
        TestSupport::writeFile(path, c.contents);

        const SettingsFile::Prepared prepared = SettingsFile::prepare(path);
        EXPECT_TRUE(prepared.unreadable) << c.what;
        // keptAs is optional, and the lines below dereference it, so the test must stop here if it
        // is empty.
        ASSERT_TRUE(prepared.keptAs) << c.what;
        EXPECT_TRUE(QRegularExpression(R"(/Nalia\.ini\.unreadable-\d{8}T\d{6}Z$)")
                        .match(*prepared.keptAs)
                        .hasMatch())
            << prepared.keptAs->toStdString();
        EXPECT_EQ(TestSupport::readFile(*prepared.keptAs), c.contents) << c.what;
        // Opens the original path anew, as a later start would. NoError shows that whatever is
        // left there parses, and the sorted key list shows what was carried over.
        const QSettings fresh(path, QSettings::IniFormat);
        EXPECT_EQ(fresh.status(), QSettings::NoError) << c.what;
        QStringList keys = fresh.allKeys();
        keys.sort();
        EXPECT_EQ(keys, c.readable) << c.what;
    }
}

TEST(SettingsFile, AReadableFileIsLeftWhereItIs) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Nalia.ini");
    TestSupport::writeFile(path, "[General]\nvoice=Kore\n");
    const SettingsFile::Prepared prepared = SettingsFile::prepare(path);
    EXPECT_FALSE(prepared.unreadable);
    EXPECT_EQ(TestSupport::readFile(path), "[General]\nvoice=Kore\n");
    // The exact listing proves that no copy was made beside the untouched file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Nalia.ini"});
}

TEST(Preferences, TheUsersFilesBesideTheSettingsAreLeftAlone) {
    const QString folder = TestSupport::homeDir() + "/.config/Nalia";
    // Each suffix has six characters, the same length as the random ending Qt gives its temporary
    // files. A cleanup that matched on that shape would delete the user's own files.
    const QStringList names = {"Nalia.ini.241217", "Nalia.ini.bak001", "Nalia.ini.backup",
                               "Nalia.ini.Gviowh"};
    for (const QString &name : names)
        TestSupport::writeFile(folder + '/' + name, "mine");
    prefs().setBool("flag", true);
    prefs().sync();
    for (const QString &name : names)
        EXPECT_TRUE(QFile::exists(folder + '/' + name)) << name.toStdString();
}

TEST(Preferences, AnUnparsableFileIsKeptAsideAtStartAndTheStartSaysSo) {
    const QString path = TestSupport::homeDir() + "/.config/Nalia/Nalia.ini";
    // Planted before this test first calls prefs(), because unreadableAtStart() and keptAs()
    // describe what was found at start.
    TestSupport::writeFile(path, QByteArray("\xff\xfe\x00\x01garbage", 11));
    EXPECT_TRUE(prefs().unreadableAtStart());
    ASSERT_TRUE(prefs().keptAs());
    EXPECT_EQ(TestSupport::readFile(*prefs().keptAs()), QByteArray("\xff\xfe\x00\x01garbage", 11));
    prefs().setBool("flag", true);
    prefs().sync();
    // Writing and syncing new settings must leave the kept copy byte for byte as it was.
    EXPECT_EQ(TestSupport::readFile(*prefs().keptAs()), QByteArray("\xff\xfe\x00\x01garbage", 11));
}
