/*
 * Turns the flat window legend of AppShortcuts into nested maps and lists that QML can walk. The
 * result is built anew on each read, and a change of the character's name or selection signals
 * that it should be read again.
 */
#include "settings/ShortcutLegend.h"

#include "ui/AppShortcuts.h"
#include "characters/CharacterStore.h"
#include "characters/WakeWord.h"

namespace {

QVariantMap rowMap(const AppShortcuts::WindowRow &row) {
    QStringList keys;
    for (const AppShortcuts::Command command : row.commands)
        keys.append(AppShortcuts::text(command));
    // Works on a copy, since the legend is a shared constant table and its "%1" must survive for
    // the next name.
    QString action = row.action;
    action.replace(QStringLiteral("%1"), WakeWord::name());
    return {{QStringLiteral("action"), action},
            {QStringLiteral("keys"), keys.join(QStringLiteral("  or  "))}};
}

} // namespace

ShortcutLegend::ShortcutLegend(QObject *parent)
    : QObject(parent) {
    for (const auto signal : {&CharacterStore::selectedIDChanged, &CharacterStore::namesChanged})
        connect(&CharacterStore::shared(), signal, this, &ShortcutLegend::sectionsChanged);
}

QVariantList ShortcutLegend::sections() const {
    QVariantList sections;
    QString title;
    QVariantList rows;
    // Ends the section gathered so far; the check for rows keeps the first call, made before any
    // row was added, from producing an empty section.
    const auto close = [&] {
        if (!rows.isEmpty())
            sections.append(
                QVariantMap{{QStringLiteral("title"), title}, {QStringLiteral("rows"), rows}});
        rows.clear();
    };
    // Rows are grouped by adjacency alone, so a section whose rows were split up in the table
    // would appear twice.
    for (const AppShortcuts::WindowRow &row : AppShortcuts::windowLegend()) {
        if (row.section != title)
            close();
        title = row.section;
        rows.append(rowMap(row));
    }
    // No change of title follows the last row, so the last section is closed here.
    close();
    return sections;
}
