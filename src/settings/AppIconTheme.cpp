/*
 * Holds the fixed table of app-icon themes and finds a theme in it by id.
 */
#include "settings/AppIconTheme.h"

#include <algorithm>

const QList<AppIconTheme> &AppIconTheme::all() {
    // Built on the first call and never changed, so references to its rows stay good while the
    // program runs.
    static const QList<AppIconTheme> themes = {
        {"original", "Original", "nalia_icon_1024", "FF7F6B"},
        {"emerald", "Emerald", "appicon_emerald", "2FA36B"},
        {"ruby", "Ruby", "appicon_ruby", "E5484D"},
        {"sapphire", "Sapphire", "appicon_sapphire", "2E8BFF"},
        {"neon", "Neon", "appicon_neon", "8E5CFF"},
        {"gold", "Gold", "appicon_gold", "F5A623"},
    };
    return themes;
}

const AppIconTheme &AppIconTheme::byID(const QString &id) {
    const QList<AppIconTheme> &themes = all();
    const auto found = std::find_if(themes.begin(), themes.end(),
                                    [&id](const AppIconTheme &theme) { return theme.id == id; });
    // The first row is the fallback, so "original" must stay first: byID("silver") gives
    // "original".
    return found == themes.end() ? themes.first() : *found;
}
