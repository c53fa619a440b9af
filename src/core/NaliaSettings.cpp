#include "core/NaliaSettings.h"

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

} // namespace

NaliaSettings &NaliaSettings::shared() {
    static NaliaSettings settings;
    return settings;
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
        m_keepStoredValue = !keepUnreadableValue();
}

// A stored record that cannot be read is kept under another key, exactly as it was stored,
// before the defaults replace it, so the user's settings are never lost silently.
bool NaliaSettings::keepUnreadableValue() const {
    const QString aside = key + QStringLiteral(".unreadable-") + StoreFile::asideStamp();
    if (!defaults().copy(key, aside)) {
        qWarning("The stored settings could not be read nor kept aside; they are left as they "
                 "are, and changes are not saved until the next start.");
        return false;
    }
    qWarning("The stored settings could not be read; they were kept under %s.",
             qUtf8Printable(aside));
    return true;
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
    if (m_keepStoredValue)
        return;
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
