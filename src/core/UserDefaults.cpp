/*
 * Turns each named setting into a typed read or write on the one standard Preferences object and
 * keeps no state of its own. A read arrives as an optional: some accessors pass it on, so the
 * caller can tell that nothing usable was stored, and others put a default in its place here.
 * Writes go straight through, and only the renderer setter also asks for a sync.
 */
#include "core/UserDefaults.h"

#include "platform/Preferences.h"

namespace {

Preferences &defaults() {
    return Preferences::standard();
}

// The fallback applies only to an empty optional, so a stored false stays false.
bool switchOn(const QString &key) {
    return defaults().boolValue(key).value_or(true);
}

} // namespace

std::optional<QByteArray> UserDefaults::settingsRecord() {
    return defaults().dataValue(settingsRecordKey);
}

// Asks about the key itself, not about readable bytes, so a caller that needs the record must
// still check the optional from settingsRecord.
bool UserDefaults::hasSettingsRecord() {
    return defaults().contains(settingsRecordKey);
}

void UserDefaults::setSettingsRecord(const QByteArray &bytes) {
    defaults().setData(settingsRecordKey, bytes);
}

bool UserDefaults::copySettingsRecord(const QString &key) {
    return defaults().copy(settingsRecordKey, key);
}

bool UserDefaults::voiceMigrated() {
    // An empty optional never equals true, so a missing flag reads as not migrated, the opposite
    // of how switchOn treats a missing value.
    return defaults().boolValue(voiceMigrationKey) == true;
}

void UserDefaults::setVoiceMigrated() {
    defaults().setBool(voiceMigrationKey, true);
}

bool UserDefaults::appearanceMigrated() {
    return defaults().boolValue(appearanceMigrationKey) == true;
}

void UserDefaults::setAppearanceMigrated() {
    defaults().setBool(appearanceMigrationKey, true);
}

bool UserDefaults::buttonSounds() {
    return switchOn(buttonSoundsKey);
}

void UserDefaults::setButtonSounds(bool on) {
    defaults().setBool(buttonSoundsKey, on);
}

bool UserDefaults::arcadeColours() {
    return switchOn(arcadeKey);
}

void UserDefaults::setArcadeColours(bool on) {
    defaults().setBool(arcadeKey, on);
}

bool UserDefaults::characterColours() {
    return switchOn(characterThemeKey);
}

void UserDefaults::setCharacterColours(bool on) {
    defaults().setBool(characterThemeKey, on);
}

QString UserDefaults::backupEngine() {
    // The fallback covers a missing value only; stored text is handed on as it stands, without a
    // check against known engine names.
    return defaults().stringValue(backupEngineKey).value_or(QStringLiteral("auto"));
}

void UserDefaults::setBackupEngine(const QString &engine) {
    defaults().setString(backupEngineKey, engine);
}

std::optional<QString> UserDefaults::edgeVoice(const QString &characterID) {
    // Each character has a key of its own, the prefix followed by the id: "abc" is kept under
    // "nalia.edgeVoice.abc". Reader and setter must build it the same way.
    return defaults().stringValue(edgeVoiceKeyPrefix + characterID);
}

void UserDefaults::setEdgeVoice(const QString &characterID, const QString &voice) {
    defaults().setString(edgeVoiceKeyPrefix + characterID, voice);
}

QVariantMap UserDefaults::ttsCooldowns() {
    return defaults().dictionaryValue(ttsCooldownsKey).value_or(QVariantMap{});
}

void UserDefaults::setTTSCooldowns(const QVariantMap &cooldowns) {
    defaults().setDictionary(ttsCooldownsKey, cooldowns);
}

// With the key gone, ttsCooldowns falls back to its empty map.
void UserDefaults::forgetTTSCooldowns() {
    defaults().remove(ttsCooldownsKey);
}

QString UserDefaults::settingsTab() {
    return defaults().stringValue(settingsTabKey).value_or(QStringLiteral("general"));
}

void UserDefaults::setSettingsTab(const QString &tab) {
    defaults().setString(settingsTabKey, tab);
}

std::optional<QString> UserDefaults::characterID() {
    return defaults().stringValue(characterIDKey);
}

void UserDefaults::setCharacterID(const QString &id) {
    defaults().setString(characterIDKey, id);
}

// Unlike ttsCooldowns, this leaves a missing table distinct from an empty one.
std::optional<QVariantMap> UserDefaults::characterNames() {
    return defaults().dictionaryValue(characterNamesKey);
}

void UserDefaults::setCharacterNames(const QVariantMap &names) {
    defaults().setDictionary(characterNamesKey, names);
}

std::optional<QString> UserDefaults::appIcon() {
    return defaults().stringValue(appIconKey);
}

void UserDefaults::setAppIcon(const QString &id) {
    defaults().setString(appIconKey, id);
}

std::optional<QString> UserDefaults::appIconBundle() {
    return defaults().stringValue(appIconBundleKey);
}

void UserDefaults::setAppIconBundle(const QString &id) {
    defaults().setString(appIconBundleKey, id);
}

std::optional<QDate> UserDefaults::streakLastDay() {
    return defaults().dateValue(streakLastDayKey);
}

// Zero also stands for a count that was never stored; streakLastDay is the one that shows whether
// a day was recorded.
qint64 UserDefaults::streakCount() {
    return defaults().intValue(streakCountKey).value_or(0);
}

// The day and the count describe one streak, so they are set together; there is no setter for
// either alone.
void UserDefaults::setStreak(const QDate &lastDay, qint64 count) {
    defaults().setDate(streakLastDayKey, lastDay);
    defaults().setInt(streakCountKey, count);
}

qint64 UserDefaults::completedFocusSessions() {
    return defaults().intValue(completedFocusKey).value_or(0);
}

// Stores the total it is given; adding to the previous count is the caller's part.
void UserDefaults::setCompletedFocusSessions(qint64 count) {
    defaults().setInt(completedFocusKey, count);
}

std::optional<QString> UserDefaults::openGLRenderer() {
    return defaults().stringValue(openGLRendererKey);
}

std::optional<QDate> UserDefaults::rendererChecked() {
    return defaults().dateValue(rendererCheckedKey);
}

void UserDefaults::setOpenGLRenderer(const QString &renderer, const QDate &day) {
    defaults().setString(openGLRendererKey, renderer);
    defaults().setDate(rendererCheckedKey, day);
    // Comes after both writes, so that the renderer and its day are covered by the same sync.
    defaults().sync();
}

std::optional<QString> UserDefaults::plainAPIKey() {
    return defaults().stringValue(plainAPIKeyKey);
}
