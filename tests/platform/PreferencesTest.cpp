#include "platform/Preferences.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

Preferences &prefs() {
    return Preferences::standard();
}

} // namespace

TEST(Preferences, AbsentWrongTypeAndFalseStayDistinct) {
    prefs().setBool("flag.false", false);
    prefs().setString("flag.string", "false");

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
    prefs().setString("text", "n:looks like a tag");
    prefs().setString("plain", "Aoede / Kore");
    prefs().setData("data", QByteArray("{\"a\":1}\0x", 10));
    prefs().setStringList("one", {"single"});
    prefs().setStringList("none", {});
    prefs().setDictionary("map", {{"c1", "Bella"}});
    prefs().setDate("day", QDate(2024, 3, 31));
    prefs().setString("not a day", "t:2024-03-31");
    prefs().sync();

    EXPECT_EQ(prefs().doubleValue("number"), 1.8);
    EXPECT_EQ(prefs().intValue("count"), 42);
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
    ASSERT_EQ(changed.size(), 3);
    EXPECT_EQ(changed.at(0).at(0).toString(), QString("nalia.arcade"));
    EXPECT_EQ(changed.at(1).at(0).toString(), QString("other"));
    EXPECT_EQ(changed.at(2).at(0).toString(), QString("nalia.arcade"));
}
