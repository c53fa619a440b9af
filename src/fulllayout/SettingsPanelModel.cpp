/*
 * Holds the state of one settings panel, the shown tab and a draft text, and takes its starting
 * tab from a value shared by the whole process. Views name a tab by its index in
 * allSettingsTabs(), while the model stores the enum value.
 */
#include "fulllayout/SettingsPanelModel.h"

#include <QVariantMap>

namespace {

SettingsTab &firstTab() {
    static SettingsTab tab = SettingsTab::look;
    return tab;
}

} // namespace

SettingsPanelModel::SettingsPanelModel(QObject *parent)
    : QObject(parent)
    , m_tab(firstTab()) {
}

SettingsTab SettingsPanelModel::initialTab() {
    return firstTab();
}

// Panels already built keep their tab, because the constructor copied the value.
void SettingsPanelModel::setInitialTab(SettingsTab tab) {
    firstTab() = tab;
}

int SettingsPanelModel::tabIndex() const {
    return int(allSettingsTabs().indexOf(m_tab));
}

void SettingsPanelModel::setTabIndex(int index) {
    if (index < 0 || index >= allSettingsTabs().size() || allSettingsTabs()[index] == m_tab)
        return;
    m_tab = allSettingsTabs()[index];
    Q_EMIT tabChanged();
}

QVariantList SettingsPanelModel::tabs() {
    QVariantList rows;
    for (const SettingsTab tab : allSettingsTabs())
        rows.append(QVariantMap{{"title", rawValue(tab)}, {"symbol", symbolName(tab)}});
    return rows;
}

void SettingsPanelModel::setNewFact(const QString &text) {
    if (text == m_newFact)
        return;
    m_newFact = text;
    Q_EMIT newFactChanged();
}
