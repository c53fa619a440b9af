/*
 * Checks how the settings record is decoded, encoded, migrated, stored and announced. A
 * NaliaSettings object reads its record from the shared preferences when it is built, and setField
 * writes each accepted change straight back, so tests prepare the preferences first and build a
 * second object to see what was stored. A record that cannot be read is replaced by defaults and
 * its old value kept under another key. The voice name takes a road of its own, through the
 * configuration file.
 */
#include "core/NaliaConfigStore.h"
#include "core/NaliaSettings.h"
#include "core/UserDefaults.h"
#include "platform/Preferences.h"
#include "support/TestSupport.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QPalette>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The same store that NaliaSettings reads and writes, so a test can plant a value before building
// the settings, or look behind them afterwards.
Preferences &defaults() {
    return Preferences::standard();
}

// The plain defaults with the changes the migrations make on top. Without them a new record has
// the peach rose theme and the dark appearance, as the test of the older record shows.
NaliaSettingsData firstLaunchRecord() {
    NaliaSettingsData data;
    data.theme = BackgroundTheme::subtle;
    data.appearance = QStringLiteral("system");
    data.sparkles = false;
    data.aura = false;
    return data;
}

// Call this before building the settings wherever the record must come through as stored.
// Otherwise the migrations would run and rewrite fields such as the theme.
void markMigrationsDone() {
    defaults().setBool(UserDefaults::voiceMigrationKey, true);
    defaults().setBool(UserDefaults::appearanceMigrationKey, true);
}

// Opens the preferences file through a QSettings of its own, so the answer does not depend on what
// Preferences chooses to list.
QStringList keysAside() {
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, "Nalia", "Nalia");
    return settings.allKeys().filter(".unreadable-");
}

// A full record exactly as the encoder writes it: compact, keys in alphabetical order, slashes
// escaped, and a whole number such as characterY without a decimal point. A new field in the
// record has to be added here at its sorted place, or strict decoding refuses the text.
const char *const storedRecord =
    R"({"accent":"#FFD36B","accentFollowsMood":false,"animatedBackground":true,)"
    R"("appearance":"light","aura":false,"autoSpeak":true,"bargeIn":true,"characterScale":1.25,)"
    R"("characterX":-12.5,"characterY":0,"color1":"#3A1C71","color2":"#D76D77","glass":0.55,)"
    R"("glints":true,"persona":"nightowl","photoPath":"\/home\/me\/Pictures\/stage.png",)"
    R"("silenceSeconds":2.4,"sparkles":true,"speechRate":1.1,"theme":"Ocean"})";

} // namespace

TEST(NaliaSettings, FirstLaunchShowsTheMigratedDefaultsAndStoresThem) {
    // The context object for the connection. The preferences outlive this test, and the lambda
    // holds a reference to a local counter, so the connection must end with the test.
    QObject listener;
    int recordWrites = 0;
    // Connected before the first call to shared(), because the record is written while that object
    // is being built.
    QObject::connect(&defaults(), &Preferences::changed, &listener, [&](const QString &key) {
        recordWrites += key == UserDefaults::settingsRecordKey ? 1 : 0;
    });
    const NaliaSettings &settings = NaliaSettings::shared();
    EXPECT_EQ(recordWrites, 1) << "the record is written once";
    const NaliaSettingsData &data = settings.data();
    EXPECT_EQ(data, firstLaunchRecord());
    EXPECT_EQ(data.theme, BackgroundTheme::subtle);
    EXPECT_TRUE(data.glints);
    EXPECT_TRUE(data.animatedBackground);
    EXPECT_TRUE(data.accentFollowsMood);
    EXPECT_EQ(data.persona, "classic");
    EXPECT_EQ(data.silenceSeconds, 1.8);
    EXPECT_FALSE(data.bargeIn);

    EXPECT_EQ(defaults().boolValue(UserDefaults::voiceMigrationKey), true);
    EXPECT_EQ(defaults().boolValue(UserDefaults::appearanceMigrationKey), true);
    // Stored as an explicit false, since an absent switch reads as on.
    EXPECT_EQ(defaults().boolValue(UserDefaults::characterThemeKey), false);
    const auto stored = defaults().dataValue(UserDefaults::settingsRecordKey);
    ASSERT_TRUE(stored);
    // Decoded from the stored bytes again, so the result does not rest on what the object holds in
    // memory.
    EXPECT_EQ(NaliaSettingsData::fromStoredBytes(*stored), firstLaunchRecord());
    EXPECT_TRUE(keysAside().isEmpty());
}

TEST(NaliaSettings, StoredRecordIsReadAndKeptOnLaterLaunches) {
    markMigrationsDone();
    // Planted before the settings are built. A local object is used instead of shared() so that
    // the reading happens here, after the planting.
    defaults().setData(UserDefaults::settingsRecordKey, storedRecord);
    NaliaSettings settings;
    EXPECT_EQ(settings.data().theme, BackgroundTheme::ocean);
    EXPECT_EQ(settings.data().photoPath, "/home/me/Pictures/stage.png");
    EXPECT_EQ(settings.data().characterX, -12.5);
    // Reading alone must not rewrite the record.
    EXPECT_EQ(*defaults().dataValue(UserDefaults::settingsRecordKey), QByteArray(storedRecord));

    settings.setField("theme", "Gold Luxe");
    // A fresh object knows only what was stored, so finding the new theme in it proves that
    // setField saved the change.
    EXPECT_EQ(NaliaSettings().data().theme, BackgroundTheme::goldLuxe);
}

TEST(NaliaSettings, RecordEncodesByteForByte) {
    const auto data = NaliaSettingsData::fromStoredBytes(storedRecord);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->toStoredBytes(), QByteArray(storedRecord));

    NaliaSettingsData broken = *data;
    // JSON has no way to write NaN, so encoding gives no value at all rather than a record that
    // would not read back.
    broken.glass = qQNaN();
    EXPECT_EQ(broken.toStoredBytes(), std::nullopt);
}

TEST(NaliaSettings, DecodingIsStrict) {
    const QJsonObject record = QJsonDocument::fromJson(storedRecord).object();
    // Each pair is put into a good record by itself. Undefined stands for a missing key. The theme
    // must match its raw value in case and spelling, and neither a number in quotes nor a 1 for a
    // Boolean is converted.
    const QList<std::pair<const char *, QJsonValue>> failures = {
        {"glints", QJsonValue::Undefined},
        {"theme", "Custom Colors"},
        {"theme", "ocean"},
        {"glass", "0.5"},
        {"sparkles", 1},
        {"persona", QJsonValue::Null},
    };
    for (const auto &[key, value] : failures) {
        QJsonObject changed = record;
        if (value.isUndefined())
            changed.remove(QLatin1String(key));
        else
            changed.insert(QLatin1String(key), value);
        EXPECT_FALSE(NaliaSettingsData::fromJson(changed)) << key;
    }
    // Unknown keys are let through, so a record holding a field this program does not know still
    // loads.
    QJsonObject extra = record;
    extra.insert("future", true);
    EXPECT_TRUE(NaliaSettingsData::fromJson(extra));
}

TEST(NaliaSettings, OlderRecordFallsBackToDefaultsAndIsKeptAside) {
    markMigrationsDone();
    QJsonObject older = QJsonDocument::fromJson(storedRecord).object();
    // One missing field is enough to make the whole record unreadable.
    older.remove("glints");
    const QByteArray olderBytes = QJsonDocument(older).toJson(QJsonDocument::Compact);
    defaults().setData(UserDefaults::settingsRecordKey, olderBytes);

    NaliaSettings settings;
    // Nothing is rescued field by field: the stored theme was Ocean, yet the default comes back.
    // With the migrations marked as done these are the plain defaults, not the first launch
    // record.
    EXPECT_EQ(settings.data(), NaliaSettingsData());
    EXPECT_EQ(settings.data().theme, BackgroundTheme::peachRose);
    EXPECT_EQ(settings.data().appearance, "dark");

    const QStringList aside = keysAside();
    ASSERT_EQ(aside.size(), 1);
    EXPECT_TRUE(aside.first().startsWith("nalia.settings.v3.unreadable-"));
    EXPECT_EQ(defaults().dataValue(aside.first()), olderBytes);

    // This save replaces the record under its usual key, and the copy set aside must come through
    // it unchanged.
    settings.setField("glass", 0.3);
    EXPECT_EQ(defaults().dataValue(aside.first()), olderBytes);
}

TEST(NaliaSettings, AnUnreadableValueIsKeptAsItWasStored) {
    // Values as a hand-edited settings file may hold them, none of which reads as a record.
    const QByteArray stored[] = {"hand-edited", "n:abc", "first, second", "b:maybe"};
    const QString file = TestSupport::homeDir() + "/.config/Nalia/Nalia.ini";
    // The values fail in different ways: no type prefix, a prefix with unusable content, and a
    // comma, which QSettings reads from an INI file as a list of strings rather than one text.
    for (const QByteArray &value : stored) {
        SCOPED_TRACE(value.constData());
        // Written as raw text, because setting a value through Preferences would encode it
        // properly. Both migrations are marked as done, so only the record is at fault.
        TestSupport::writeFile(file, "[General]\nnalia.voice.v2=b:true\nnalia.ui.v5=b:true\n"
                                     "nalia.settings.v3=" +
                                         value + "\n");
        NaliaSettings settings;
        EXPECT_EQ(settings.data(), NaliaSettingsData());
        settings.setField("glass", 0.3);

        // The file is read as bytes and not through Preferences, so a value that was quoted,
        // escaped or joined differently on its way aside would be noticed.
        const QList<QByteArray> lines = TestSupport::readFile(file).split('\n');
        const auto aside = std::find_if(lines.begin(), lines.end(), [](const QByteArray &line) {
            return line.startsWith("nalia.settings.v3.unreadable-");
        });
        ASSERT_NE(aside, lines.end());
        // The text after the first equals sign is the value, as the key itself contains none.
        EXPECT_EQ(aside->mid(aside->indexOf('=') + 1), value);
        EXPECT_EQ(settings.data().glass, 0.3);
    }
}

TEST(NaliaSettings, SetFieldChecksNameAndType) {
    NaliaSettings &settings = NaliaSettings::shared();
    EXPECT_TRUE(settings.setField("glass", 0.3));
    EXPECT_TRUE(settings.setField("characterX", 4)); // whole numbers from the views
    EXPECT_TRUE(settings.setField("bargeIn", true));
    EXPECT_TRUE(settings.setField("photoPath", QStringLiteral("/tmp/a.png")));
    EXPECT_TRUE(settings.setField("theme", QStringLiteral("Aurora")));
    const NaliaSettingsData before = settings.data();
    EXPECT_EQ(before.glass, 0.3);
    EXPECT_EQ(before.characterX, 4.0);
    EXPECT_EQ(before.theme, BackgroundTheme::aurora);

    // A whole number passes for a decimal field, as above, but text is not parsed into a number
    // and 1 is not taken for true. An unknown theme or field name is refused as well.
    EXPECT_FALSE(settings.setField("glass", QStringLiteral("0.4")));
    EXPECT_FALSE(settings.setField("bargeIn", 1));
    EXPECT_FALSE(settings.setField("theme", QStringLiteral("Nope")));
    EXPECT_FALSE(settings.setField("nothing", 1));
    EXPECT_EQ(settings.data(), before);
    // A refused change must leave the stored record alone too, not just the one in memory.
    EXPECT_EQ(
        NaliaSettingsData::fromStoredBytes(*defaults().dataValue(UserDefaults::settingsRecordKey)),
        before);
}

TEST(NaliaSettings, AccentColour) {
    NaliaSettings &settings = NaliaSettings::shared();
    // By default the accent comes from the emotion passed in. Once accentFollowsMood is off, the
    // emotion has no effect and the stored accent is used.
    EXPECT_EQ(settings.accent(NaliaEmotion::flirty), accentColor(NaliaEmotion::flirty));
    settings.setField("accentFollowsMood", false);
    EXPECT_EQ(settings.accent(NaliaEmotion::flirty), QColor::fromRgb(0xFF, 0xD3, 0x6B));
    settings.setField("accent", QStringLiteral("#3a1c71"));
    EXPECT_EQ(settings.accent(NaliaEmotion::happy), QColor::fromRgb(0x3A, 0x1C, 0x71));
}

TEST(NaliaSettings, ColourSchemeAndLightness) {
    using Scheme = NaliaSettings::ColorScheme;
    NaliaSettings &settings = NaliaSettings::shared();
    // Appearance, the scheme it gives, and whether that counts as light. Only the exact words are
    // known: "Light" and the empty string fall to dark. "system" forces no scheme, so its
    // lightness depends on the palette set below.
    const QList<std::tuple<const char *, std::optional<Scheme>, bool>> cases = {
        {"light", Scheme::light, true}, {"system", std::nullopt, false},
        {"dark", Scheme::dark, false},  {"Light", Scheme::dark, false},
        {"", Scheme::dark, false},
    };
    // White text on a black window makes the desktop look dark, whatever palette the test machine
    // brings. Without it the "system" row could come out either way.
    QPalette dark;
    dark.setColor(QPalette::Window, Qt::black);
    dark.setColor(QPalette::WindowText, Qt::white);
    QGuiApplication::setPalette(dark);
    for (const auto &[appearance, scheme, light] : cases) {
        settings.setField("appearance", QString(appearance));
        EXPECT_EQ(settings.colorScheme(), scheme) << appearance;
        EXPECT_EQ(settings.isLight(), light) << appearance;
    }

    QPalette bright;
    bright.setColor(QPalette::Window, Qt::white);
    bright.setColor(QPalette::WindowText, Qt::black);
    QGuiApplication::setPalette(bright);
    // The loop ended on the empty appearance, which is dark under any palette, so "system" has to
    // be chosen again before the bright palette can count.
    settings.setField("appearance", QStringLiteral("system"));
    EXPECT_TRUE(settings.isLight());
}

TEST(NaliaSettings, VoiceNameLivesInTheConfigurationFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("nalia_config.json");
    TestSupport::writeFile(path, R"({"endpoint":"https://example.test/v1"})");
    // Set before the first use of shared(), so that the settings find this file and not the one in
    // the home folder.
    qputenv("NALIA_CONFIG", path.toUtf8());

    NaliaSettings &settings = NaliaSettings::shared();
    // The file names no voice, so the default is given.
    EXPECT_EQ(settings.voiceName(), "Aoede");
    const NaliaSettingsData before = settings.data();
    settings.setVoiceName("Kore");
    EXPECT_EQ(settings.voiceName(), "Kore");
    // Only the voice is added. The endpoint that was already there must survive, because the file
    // holds more than these settings.
    EXPECT_EQ(TestSupport::readFile(path), QByteArray(R"({
    "endpoint": "https://example.test/v1",
    "ttsVoice": "Kore"
}
)"));
    EXPECT_EQ(settings.data(), before);

    // An empty name is kept as given and does not turn back into the default.
    settings.setVoiceName("");
    EXPECT_EQ(settings.voiceName(), "");
}

namespace {

// A value of the property's type that differs from `value`.
QVariant otherValue(const QMetaProperty &property, const QVariant &value) {
    // The result must be one that the property accepts, or the write in the test below would fail.
    // A theme takes only known names, so it cannot simply get an "x" added like the other texts.
    // This counts on no theme being Aurora beforehand.
    switch (property.metaType().id()) {
    case QMetaType::Bool:
        return !value.toBool();
    case QMetaType::Double:
        return value.toDouble() + 0.25;
    default:
        return QString::fromLatin1(property.name()) == "theme" ? QStringLiteral("Aurora")
                                                               : value.toString() + "x";
    }
}

} // namespace

TEST(NaliaSettings, EachFieldIsItsOwnPropertyAnnouncedOnlyWhenItChanges) {
    NaliaSettings &settings = NaliaSettings::shared();
    const QMetaObject &record = NaliaSettingsData::staticMetaObject;
    const QMetaObject &meta = NaliaSettings::staticMetaObject;
    // Walks the record's own properties by their meta-object, so a field added later is tested
    // without a change here. It fails until NaliaSettings has a property of the same name with a
    // notify signal.
    for (int i = record.propertyOffset(); i < record.propertyCount(); ++i) {
        const char *name = record.property(i).name();
        SCOPED_TRACE(name);
        const QMetaProperty property = meta.property(meta.indexOfProperty(name));
        ASSERT_TRUE(property.isValid() && property.hasNotifySignal());
        // Every other field's signal must stay silent.
        std::vector<std::unique_ptr<QSignalSpy>> others;
        for (int j = record.propertyOffset(); j < record.propertyCount(); ++j) {
            const QMetaProperty other =
                meta.property(meta.indexOfProperty(record.property(j).name()));
            if (j != i)
                others.push_back(std::make_unique<QSignalSpy>(&settings, other.notifySignal()));
        }
        // Created after the property is looked up but before the first write, so the counts begin
        // at zero for each field, although the settings object is shared by the whole loop.
        QSignalSpy own(&settings, property.notifySignal());
        QSignalSpy whole(&settings, &NaliaSettings::dataChanged);

        const QVariant changed = otherValue(property, property.read(&settings));
        ASSERT_TRUE(property.write(&settings, changed));
        EXPECT_EQ(property.read(&settings), changed);
        EXPECT_EQ(own.count(), 1);
        EXPECT_EQ(whole.count(), 1);
        // The write still reports success when nothing changes; only the signals stay away.
        ASSERT_TRUE(property.write(&settings, changed));
        EXPECT_EQ(own.count(), 1) << "the same value again is no change";
        for (const auto &spy : others)
            EXPECT_EQ(spy->count(), 0) << spy->signal().constData();
        // Each write is stored at once.
        NaliaSettings later;
        // The second object is built after the write, so it can only have the value from the
        // preferences.
        EXPECT_EQ(property.read(&later), changed);
    }
}

TEST(NaliaSettings, EffectSwitchesReadOnUntilTurnedOff) {
    const QList<std::pair<const char *, QString>> switches = {
        {"buttonSounds", UserDefaults::buttonSoundsKey},
        {"arcadeColours", UserDefaults::arcadeKey},
        {"characterColours", UserDefaults::characterThemeKey},
    };
    NaliaSettings &settings = NaliaSettings::shared();
    for (const auto &[name, key] : switches) {
        SCOPED_TRACE(name);
        const QMetaProperty property =
            settings.metaObject()->property(settings.metaObject()->indexOfProperty(name));
        defaults().remove(key);
        EXPECT_TRUE(property.read(&settings).toBool()) << "absent";
        // Text that looks like a Boolean does not count as one, so the switch keeps its default of
        // on.
        defaults().setString(key, "false");
        EXPECT_TRUE(property.read(&settings).toBool()) << "not a Boolean";

        // The spy starts only here, leaving out the direct changes to the preferences above. Of
        // the three writes below, on to off and off to on are changes and the repeated off is
        // none, which makes two.
        QSignalSpy changed(&settings, property.notifySignal());
        property.write(&settings, false);
        EXPECT_EQ(defaults().boolValue(key), false);
        EXPECT_FALSE(property.read(&settings).toBool());
        property.write(&settings, false);
        property.write(&settings, true);
        EXPECT_EQ(changed.count(), 2);
        EXPECT_EQ(defaults().boolValue(key), true);
    }
}

TEST(NaliaSettings, AVoiceTheConfigurationCannotKeepIsReported) {
    // A configuration that reads, under a name so long that no temporary file fits beside it
    // (which holds even for a test run as root): it cannot be replaced.
    QTemporaryDir dir;
    // The name is 246 + 5 = 251 bytes long, so where names may have 255 bytes the file itself
    // fits, but a temporary name has only four bytes to spare.
    const QString path = dir.filePath(QString(246, 'c') + ".json");
    TestSupport::writeFile(path, "{}");
    qputenv("NALIA_CONFIG", path.toUtf8());

    NaliaSettings &settings = NaliaSettings::shared();
    QSignalSpy changed(&settings, &NaliaSettings::voiceNameChanged);
    settings.setVoiceName("Puck");
    // The failed save does not undo the choice. The new voice is used and announced, and
    // voiceNameSaved() carries the bad news by itself.
    EXPECT_EQ(settings.voiceName(), "Puck") << "kept for this run";
    EXPECT_FALSE(settings.voiceNameSaved());
    EXPECT_EQ(changed.count(), 1);
}
