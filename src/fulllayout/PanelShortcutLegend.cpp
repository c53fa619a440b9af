#include "fulllayout/PanelShortcutLegend.h"

#include "ui/AppShortcuts.h"

#include <QKeySequence>
#include <QVariantMap>

namespace {

// "Ctrl+Shift+M" as the panel writes it: "Ctrl Shift M".
QString keyLabel(const QKeySequence &keys) {
    if (keys.isEmpty())
        return {};
    // Only the modifiers' joins become spaces, so a key that is itself "+" stays readable.
    const QString key = QKeySequence(keys[0].key()).toString(QKeySequence::NativeText);
    QString modifiers = keys.toString(QKeySequence::NativeText).chopped(key.size());
    return modifiers.replace(QLatin1Char('+'), QLatin1Char(' ')) + key;
}

} // namespace

QVariantList PanelShortcutLegend::rows() {
    QVariantList view;
    for (const AppShortcuts::PanelRow &row : AppShortcuts::panelLegend())
        view.append(QVariantMap{{"keys", keyLabel(AppShortcuts::keys(row.command))},
                                {"description", row.description}});
    return view;
}
