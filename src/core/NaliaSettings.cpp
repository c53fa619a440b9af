#include "core/NaliaSettings.h"

#include "core/AppOwned.h"
#include "core/ColorHex.h"
#include "core/NaliaConfigStore.h"
#include "core/StoreFile.h"
#include "platform/Preferences.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

Preferences &defaults() {
    return Preferences::standard();
}

// Copies whatever is stored under `from` to `to`, whichever type it has.
bool copyPreference(const QString &from, const QString &to) {
    Preferences &p = defaults();
    if (const auto value = p.dataValue(from))
        p.setData(to, *value);
    else if (const auto value = p.stringValue(from))
        p.setString(to, *value);
    else if (const auto value = p.boolValue(from))
        p.setBool(to, *value);
    else if (const auto value = p.doubleValue(from))
        p.setDouble(to, *value);
    else if (const auto value = p.stringListValue(from))
        p.setStringList(to, *value);
    else if (const auto value = p.dictionaryValue(from))
        p.setDictionary(to, *value);
    else
        return false;
    return true;
}

} // namespace

NaliaSettings &NaliaSettings::shared() {
    static QPointer<NaliaSettings> settings;
    return AppOwned::instance(settings, [] { return new NaliaSettings; });
}

NaliaSettings::NaliaSettings(QObject *parent)
    : QObject(parent) {
    load();
    migrate();
}

void NaliaSettings::load() {
    const auto stored = defaults().dataValue(key);
    const auto record = stored ? NaliaSettingsData::fromStoredBytes(*stored) : std::nullopt;
    if (record)
        m_data = *record;
    else if (defaults().contains(key))
        keepUnreadableValue();
}

// A stored record that cannot be read is kept under another key before the defaults replace
// it, so the user's settings are never lost silently.
void NaliaSettings::keepUnreadableValue() const {
    const QString aside = key + QStringLiteral(".unreadable-") + StoreFile::asideStamp();
    if (copyPreference(key, aside))
        qWarning("The stored settings could not be read; they were kept under %s.",
                 qUtf8Printable(aside));
    else
        qWarning("The stored settings could not be read nor kept aside.");
}

void NaliaSettings::migrate() {
    if (defaults().boolValue(voiceMigrationKey) != true) {
        defaults().setBool(voiceMigrationKey, true);
        change([](NaliaSettingsData &d) { d.silenceSeconds = 1.8; });
        change([](NaliaSettingsData &d) { d.bargeIn = false; });
    }
    if (defaults().boolValue(appearanceMigrationKey) != true) {
        defaults().setBool(appearanceMigrationKey, true);
        change([](NaliaSettingsData &d) { d.theme = BackgroundTheme::subtle; });
        change([](NaliaSettingsData &d) { d.appearance = QStringLiteral("system"); });
        change([](NaliaSettingsData &d) { d.sparkles = false; });
        change([](NaliaSettingsData &d) { d.aura = false; });
        defaults().setBool(characterThemeKey, false);
    }
}

template <typename Edit>
void NaliaSettings::change(Edit edit) {
    NaliaSettingsData data = m_data;
    edit(data);
    setData(data);
}

void NaliaSettings::setData(const NaliaSettingsData &data) {
    m_data = data;
    Q_EMIT dataChanged();
    save();
}

bool NaliaSettings::setField(const QString &name, const QVariant &value) {
    NaliaSettingsData data = m_data;
    if (!data.setField(name, value))
        return false;
    setData(data);
    return true;
}

void NaliaSettings::save() {
    if (const auto bytes = m_data.toStoredBytes())
        defaults().setData(key, *bytes);
}

QColor NaliaSettings::accent(NaliaEmotion emotion) const {
    return m_data.accentFollowsMood ? accentColor(emotion) : colorFromHex(m_data.accent);
}

std::optional<NaliaSettings::ColorScheme> NaliaSettings::colorScheme() const {
    if (m_data.appearance == QLatin1String("light"))
        return ColorScheme::light;
    if (m_data.appearance == QLatin1String("system"))
        return std::nullopt;
    return ColorScheme::dark;
}

bool NaliaSettings::isLight() const {
    if (m_data.appearance == QLatin1String("light"))
        return true;
    if (m_data.appearance != QLatin1String("system") || !qGuiApp)
        return false;
    // The desktop's light or dark look reaches the application through its palette.
    const QPalette palette = QGuiApplication::palette();
    return palette.color(QPalette::Window).lightness() >
           palette.color(QPalette::WindowText).lightness();
}

QString NaliaSettings::voiceName() const {
    return NaliaConfigStore::shared().config().ttsVoice.value_or(QStringLiteral("Aoede"));
}

void NaliaSettings::setVoiceName(const QString &name) {
    NaliaConfigStore &store = NaliaConfigStore::shared();
    store.config().ttsVoice = name;
    store.write();
    Q_EMIT voiceNameChanged();
}
