/*
 * Ties each settings tab to a title, a symbol name and a place in one fixed list. The lookup by
 * title walks that list and compares with rawValue(), so a new tab needs an entry in both switches
 * and in the list.
 */
#include "fulllayout/SettingsTab.h"

// Without a default case, a compiler that checks enum switches can point out a tab with no title.
// The empty text at the end is for a value outside the enum.
QString rawValue(SettingsTab tab) {
    switch (tab) {
    case SettingsTab::look:
        return QStringLiteral("Look");
    case SettingsTab::character:
        return QStringLiteral("Character");
    case SettingsTab::voice:
        return QStringLiteral("Voice");
    case SettingsTab::persona:
        return QStringLiteral("Persona");
    case SettingsTab::memory:
        return QStringLiteral("Memory");
    case SettingsTab::more:
        return QStringLiteral("More");
    }
    return {};
}

QString symbolName(SettingsTab tab) {
    switch (tab) {
    case SettingsTab::look:
        return QStringLiteral("paintpalette.fill");
    case SettingsTab::character:
        return QStringLiteral("person.fill");
    case SettingsTab::voice:
        return QStringLiteral("waveform");
    case SettingsTab::persona:
        return QStringLiteral("theatermasks.fill");
    case SettingsTab::memory:
        return QStringLiteral("brain.head.profile");
    case SettingsTab::more:
        return QStringLiteral("keyboard");
    }
    return {};
}

std::optional<SettingsTab> settingsTabFromRaw(const QString &raw) {
    for (const SettingsTab tab : allSettingsTabs()) {
        if (rawValue(tab) == raw)
            return tab;
    }
    return std::nullopt;
}

// The list is a local static, so the reference stays valid until the process ends.
const QList<SettingsTab> &allSettingsTabs() {
    static const QList<SettingsTab> tabs = {SettingsTab::look,   SettingsTab::character,
                                            SettingsTab::voice,  SettingsTab::persona,
                                            SettingsTab::memory, SettingsTab::more};
    return tabs;
}
