#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVariantMap>
#include <optional>

// Every named key the program keeps in the user defaults, each with its type and its default,
// so a key is spelled once and read the same way everywhere. The keys stay public for what
// follows a key as it changes (`Preferences::changed`) and for tests that store a value of the
// wrong type; everything else reads and writes through the accessors.
class UserDefaults {
public:
    // The settings record and its one-time migrations.
    static inline const QString settingsRecordKey = QStringLiteral("nalia.settings.v3");
    static inline const QString voiceMigrationKey = QStringLiteral("nalia.voice.v2");
    static inline const QString appearanceMigrationKey = QStringLiteral("nalia.ui.v5");
    // The three effect switches: absent or not a Boolean reads as on.
    static inline const QString buttonSoundsKey = QStringLiteral("nalia.ui.sounds");
    static inline const QString arcadeKey = QStringLiteral("nalia.arcade");
    static inline const QString characterThemeKey = QStringLiteral("nalia.character.theme");
    // Voices.
    static inline const QString backupEngineKey = QStringLiteral("nalia.backupEngine");
    static inline const QString edgeVoiceKeyPrefix = QStringLiteral("nalia.edgeVoice.");
    static inline const QString ttsCooldownsKey = QStringLiteral("nalia.tts.cooldowns");
    // Windows, characters and small counters.
    static inline const QString settingsTabKey = QStringLiteral("nalia.settings.tab");
    static inline const QString characterIDKey = QStringLiteral("nalia.character.id");
    static inline const QString characterNamesKey = QStringLiteral("nalia.character.names");
    static inline const QString appIconKey = QStringLiteral("nalia.appIcon");
    static inline const QString appIconBundleKey = QStringLiteral("nalia.appIcon.bundle");
    static inline const QString streakLastDayKey = QStringLiteral("nalia.streak.last");
    static inline const QString streakCountKey = QStringLiteral("nalia.streak.count");
    static inline const QString completedFocusKey = QStringLiteral("nalia.focus.completed");
    // Which OpenGL the last run that drew with it found, and the day it found out.
    static inline const QString openGLRendererKey = QStringLiteral("nalia.renderer.openGL");
    static inline const QString rendererCheckedKey = QStringLiteral("nalia.renderer.checked");
    // A key stored in the clear by older builds: read as a last resort, never written.
    static inline const QString plainAPIKeyKey = QStringLiteral("nalia_api_key");

    static std::optional<QByteArray> settingsRecord();
    static bool hasSettingsRecord();
    static void setSettingsRecord(const QByteArray &bytes);
    // Copies the stored record, whatever it holds, to `key`; false when that failed.
    static bool copySettingsRecord(const QString &key);
    static bool voiceMigrated();
    static void setVoiceMigrated();
    static bool appearanceMigrated();
    static void setAppearanceMigrated();

    static bool buttonSounds();
    static void setButtonSounds(bool on);
    static bool arcadeColours();
    static void setArcadeColours(bool on);
    static bool characterColours();
    static void setCharacterColours(bool on);

    // "auto" when absent.
    static QString backupEngine();
    static void setBackupEngine(const QString &engine);
    static std::optional<QString> edgeVoice(const QString &characterID);
    static void setEdgeVoice(const QString &characterID, const QString &voice);
    // Model id → end of its cooldown in Unix seconds; empty when absent or not a table.
    static QVariantMap ttsCooldowns();
    static void setTTSCooldowns(const QVariantMap &cooldowns);
    static void forgetTTSCooldowns();

    // "general" when absent.
    static QString settingsTab();
    static void setSettingsTab(const QString &tab);
    static std::optional<QString> characterID();
    static void setCharacterID(const QString &id);
    static std::optional<QVariantMap> characterNames();
    static void setCharacterNames(const QVariantMap &names);
    static std::optional<QString> appIcon();
    static void setAppIcon(const QString &id);
    static std::optional<QString> appIconBundle();
    static void setAppIconBundle(const QString &id);
    static std::optional<QDate> streakLastDay();
    static qint64 streakCount();
    static void setStreak(const QDate &lastDay, qint64 count);
    static qint64 completedFocusSessions();
    static void setCompletedFocusSessions(qint64 count);
    static std::optional<QString> openGLRenderer();
    static std::optional<QDate> rendererChecked();
    // Remembers `renderer` as found on `day`, written out at once for the next run.
    static void setOpenGLRenderer(const QString &renderer, const QDate &day);
    static std::optional<QString> plainAPIKey();
};
