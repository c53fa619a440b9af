#include "fulllayout/PanelShortcutLegend.h"

#include <QVariantMap>

const QList<PanelShortcutLegend::Row> &PanelShortcutLegend::rows() {
    static const QList<Row> legend = {
        {QStringLiteral("Space"), QStringLiteral("Push to talk (when not typing)")},
        {QStringLiteral("Alt Space"), QStringLiteral("Push to talk (anywhere)")},
        {QStringLiteral("Ctrl L"), QStringLiteral("Live hands-free mode")},
        {QStringLiteral("Esc"), QStringLiteral("Stop her talking / close panel")},
        {QStringLiteral("Ctrl N"), QStringLiteral("New chat")},
        {QStringLiteral("Ctrl F"), QStringLiteral("Search history")},
        {QStringLiteral("Ctrl ,"), QStringLiteral("Settings")},
        {QStringLiteral("Ctrl Shift M"), QStringLiteral("Mini floating window")},
        {QStringLiteral("Ctrl R"), QStringLiteral("Replay last reply")},
        {QStringLiteral("Ctrl Shift C"), QStringLiteral("Copy last reply")},
        {QStringLiteral("Ctrl Shift W"), QStringLiteral("Wide / close-up")},
    };
    return legend;
}

QVariantList PanelShortcutLegend::rowsForView() {
    QVariantList view;
    for (const Row &row : rows())
        view.append(QVariantMap{{"keys", row.keys}, {"description", row.description}});
    return view;
}
