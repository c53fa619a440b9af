#pragma once

#include <QList>
#include <QString>
#include <optional>

// The tabs of the full window's settings panel, in the order of its tab bar; the raw value is
// the tab's title.
enum class SettingsTab { look, character, voice, persona, memory, more };

// "Look", "Character", "Voice", "Persona", "Memory", "More".
QString rawValue(SettingsTab tab);
// The symbol above the title in the tab bar.
QString symbolName(SettingsTab tab);
// Exactly one of the six titles, letter case included; nothing for any other text.
std::optional<SettingsTab> settingsTabFromRaw(const QString &raw);
const QList<SettingsTab> &allSettingsTabs();
