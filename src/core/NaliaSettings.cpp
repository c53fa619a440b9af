/*
 * Keeps the user's settings in memory, saves them as one record and tells listeners what changed.
 * An edit to the record is made on a copy and handed to setData, which compares, stores, saves and
 * announces in that order. Two kinds of setting live elsewhere: the voice name in the AI
 * configuration, and three switches in preferences of their own, whose signals follow from the
 * preference write and not from the setter. Whether the look is light depends on both the record
 * and the desktop, so it is worked out again when either changes.
 */
#include "core/NaliaSettings.h"

#include "core/ColorHex.h"
#include "core/NaliaConfigStore.h"
#include "core/UserDefaults.h"
#include "platform/AppOwned.h"
#include "platform/DesktopColorScheme.h"
#include "platform/Preferences.h"
#include "platform/StoreFile.h"

NaliaSettings &NaliaSettings::shared() {
    static QPointer<NaliaSettings> settings;
    return AppOwned::instance(settings, [] { return new NaliaSettings; });
}

NaliaSettings::NaliaSettings(QObject *parent)
    : QObject(parent) {
    // The order matters: migrate edits what load has read, and the lightness is taken from the
    // appearance that results from both.
    load();
    migrate();
    m_isLight = isLightNow();
    connect(&DesktopColorScheme::shared(), &DesktopColorScheme::isLightChanged, this,
            &NaliaSettings::updateLightness);
    // Read after migrate, which may itself write the character colours, so that switchWritten
    // later compares with the values in force now.
    m_switches = {{UserDefaults::buttonSoundsKey, &UserDefaults::buttonSounds,
                   &NaliaSettings::buttonSoundsChanged, buttonSounds()},
                  {UserDefaults::arcadeKey, &UserDefaults::arcadeColours,
                   &NaliaSettings::arcadeColoursChanged, arcadeColours()},
                  {UserDefaults::characterThemeKey, &UserDefaults::characterColours,
                   &NaliaSettings::characterColoursChanged, characterColours()}};
    connect(&Preferences::standard(), &Preferences::changed, this, &NaliaSettings::switchWritten);
}

void NaliaSettings::load() {
    const auto stored = UserDefaults::settingsRecord();
    const auto record = stored ? NaliaSettingsData::fromStoredBytes(*stored) : std::nullopt;
    // With no record at all the defaults simply stay. A record that exists but does not decode is
    // copied aside, and only if that copy fails does the flag stop save from overwriting it.
    if (record)
        m_data = *record;
    else if (UserDefaults::hasSettingsRecord())
        m_keepStoredValue = !keepUnreadableValue();
}

// A stored record that cannot be read is kept under another key, exactly as it was stored,
// before the defaults replace it, so the user's settings are never lost silently.
bool NaliaSettings::keepUnreadableValue() const {
    // The stamp goes into the key so that a copy kept earlier under another stamp is not replaced.
    const QString aside =
        UserDefaults::settingsRecordKey + QStringLiteral(".unreadable-") + StoreFile::asideStamp();
    if (!UserDefaults::copySettingsRecord(aside)) {
        qWarning("The stored settings could not be read nor kept aside; they are left as they "
                 "are, and changes are not saved until the next start.");
        return false;
    }
    qWarning("The stored settings could not be read; they were kept under %s.",
             qUtf8Printable(aside));
    return true;
}

// A first launch makes all its changes to the record at once, so the record is written once.
void NaliaSettings::migrate() {
    NaliaSettingsData data = m_data;
    if (!UserDefaults::voiceMigrated()) {
        // The mark keeps this step to a single run, so a user who turns bargeIn on later does not
        // lose it at the next start.
        UserDefaults::setVoiceMigrated();
        data.silenceSeconds = 1.8;
        data.bargeIn = false;
    }
    if (!UserDefaults::appearanceMigrated()) {
        UserDefaults::setAppearanceMigrated();
        data.theme = BackgroundTheme::subtle;
        data.appearance = QStringLiteral("system");
        data.sparkles = false;
        data.aura = false;
        // This switch is not part of the record, so it is written directly and not through data.
        UserDefaults::setCharacterColours(false);
    }
    setData(data);
}

template <typename Edit>
void NaliaSettings::change(Edit edit) {
    NaliaSettingsData data = m_data;
    edit(data);
    setData(data);
}

void NaliaSettings::setData(const NaliaSettingsData &data) {
    // Setting a value to what it already is neither writes the record nor emits a signal.
    if (data == m_data)
        return;
    // The old values are needed to find which fields changed. The new ones are in place and saved
    // before the first signal, so a slot reads the current state.
    const NaliaSettingsData before = m_data;
    m_data = data;
    save();
    announceChanges(before);
}

void NaliaSettings::announceChanges(const NaliaSettingsData &before) {
    if (before.theme != m_data.theme)
        Q_EMIT themeChanged();
// Expands to one comparison and one signal for each entry of the field list. However many fields
// changed at once, dataChanged follows them a single time.
#define NALIA_SETTINGS_ANNOUNCE(Type, name, setter)                                                \
    if (before.name != m_data.name)                                                                \
        Q_EMIT name##Changed();
    NALIA_SETTINGS_FIELDS(NALIA_SETTINGS_ANNOUNCE)
#undef NALIA_SETTINGS_ANNOUNCE
    Q_EMIT dataChanged();
    // The appearance may be among the changed fields, and it decides the lightness.
    updateLightness();
}

bool NaliaSettings::setField(const QString &name, const QVariant &value) {
    // Works on a copy, so a refused name or value leaves the settings untouched. True means
    // accepted, also when the value was the same as before.
    NaliaSettingsData data = m_data;
    if (!data.setField(name, value))
        return false;
    setData(data);
    return true;
}

void NaliaSettings::setTheme(const QString &name) {
    change([&](NaliaSettingsData &d) { d.setThemeName(name); });
}

// Generates a setter for each entry of the field list, all of them going through change and so
// through the same comparison and save.
#define NALIA_SETTINGS_SETTER(Type, name, setter)                                                  \
    void NaliaSettings::setter(const Type &value) {                                                \
        change([&](NaliaSettingsData &d) { d.name = value; });                                     \
    }
NALIA_SETTINGS_FIELDS(NALIA_SETTINGS_SETTER)
#undef NALIA_SETTINGS_SETTER

void NaliaSettings::save() {
    if (m_keepStoredValue)
        return;
    // If the data cannot be encoded, the record stored before stays.
    if (const auto bytes = m_data.toStoredBytes())
        UserDefaults::setSettingsRecord(*bytes);
}

QColor NaliaSettings::accent(NaliaEmotion emotion) const {
    return m_data.accentFollowsMood ? accentColor(emotion) : colorFromHex(m_data.accent);
}

std::optional<NaliaSettings::ColorScheme> NaliaSettings::colorScheme() const {
    // An empty result means that the desktop decides. Text other than "light" or "system" counts
    // as dark.
    if (m_data.appearance == QLatin1String("light"))
        return ColorScheme::light;
    if (m_data.appearance == QLatin1String("system"))
        return std::nullopt;
    return ColorScheme::dark;
}

bool NaliaSettings::isLightNow() const {
    const auto scheme = colorScheme();
    return scheme ? *scheme == ColorScheme::light : DesktopColorScheme::shared().isLight();
}

void NaliaSettings::updateLightness() {
    const bool light = isLightNow();
    // Going from "system" on a dark desktop to "dark" changes the setting but not the result, so
    // no signal is sent.
    if (light == m_isLight)
        return;
    m_isLight = light;
    Q_EMIT isLightChanged();
}

QString NaliaSettings::voiceName() const {
    return NaliaConfigStore::shared().config().ttsVoice.value_or(QStringLiteral("Aoede"));
}

void NaliaSettings::setVoiceName(const QString &name) {
    NaliaConfigStore &store = NaliaConfigStore::shared();
    store.config().ttsVoice = name;
    // A failed write leaves the new name in memory for this run. The result is recorded before the
    // signal, so a slot can already read it.
    m_voiceNameSaved = store.write();
    Q_EMIT voiceNameChanged();
}

bool NaliaSettings::buttonSounds() const {
    return UserDefaults::buttonSounds();
}

void NaliaSettings::setButtonSounds(bool on) {
    // Emits nothing itself; switchWritten does so when Preferences reports the key.
    UserDefaults::setButtonSounds(on);
}

bool NaliaSettings::arcadeColours() const {
    return UserDefaults::arcadeColours();
}

void NaliaSettings::setArcadeColours(bool on) {
    UserDefaults::setArcadeColours(on);
}

bool NaliaSettings::characterColours() const {
    return UserDefaults::characterColours();
}

void NaliaSettings::setCharacterColours(bool on) {
    UserDefaults::setCharacterColours(on);
}

void NaliaSettings::switchWritten(const QString &key) {
    // Taken by reference because the remembered value is updated in place.
    for (Switch &entry : m_switches) {
        if (entry.key != key)
            continue;
        const bool on = entry.read();
        if (on == entry.on)
            return;
        // Updated before the signal, so a slot that causes another report of the same value does
        // not set off a second signal.
        entry.on = on;
        Q_EMIT(this->*entry.changed)();
        return;
    }
}
