/*
 * Maps between the tab ids kept in the user defaults and row numbers in one fixed table. The three
 * lists QML reads are columns of that table, so one index fits them all. m_tabIndex is kept within
 * the table by both of its writers, which tabTitle() relies on.
 */
#include "settings/SettingsWindowModel.h"

#include "core/UserDefaults.h"

namespace {

struct Tab {
    QString id;
    QString title;
    QString symbol;
};

const QList<Tab> &tabs() {
    static const QList<Tab> rows = {
        {"general", "General", "gearshape"},
        {"appearance", "Appearance", "paintpalette"},
        {"character", "Character", "person.crop.circle"},
        {"voice", "Voice", "waveform"},
        {"memory", "Memory", "brain"},
        {"shortcuts", "Shortcuts", "command"},
    };
    return rows;
}

// Takes a pointer to a member of Tab, so that &Tab::title, for instance, collects the titles in
// row order.
template <typename Field>
QStringList column(Field field) {
    QStringList values;
    for (const Tab &tab : tabs())
        values.append(tab.*field);
    return values;
}

} // namespace

SettingsWindowModel::SettingsWindowModel(QObject *parent)
    : QObject(parent) {
    readStoredTab();
}

QStringList SettingsWindowModel::tabIDs() {
    return column(&Tab::id);
}

QStringList SettingsWindowModel::tabTitles() {
    return column(&Tab::title);
}

QStringList SettingsWindowModel::tabSymbols() {
    return column(&Tab::symbol);
}

void SettingsWindowModel::setTabIndex(int index) {
    if (index < 0 || index >= tabs().size())
        return;
    // Stored even when the tab is already shown: an unknown stored id shows row 0, and choosing
    // "General" then has to replace that id although the index stays 0.
    UserDefaults::setSettingsTab(tabs().at(index).id);
    if (index == m_tabIndex)
        return;
    m_tabIndex = index;
    Q_EMIT tabChanged();
}

QString SettingsWindowModel::tabTitle() const {
    return tabs().at(m_tabIndex).title;
}

void SettingsWindowModel::readStoredTab() {
    const QString stored = UserDefaults::settingsTab();
    const int index = int(tabIDs().indexOf(stored));
    // An unknown or missing id gives -1 from indexOf() and falls back to row 0.
    const int shown = index < 0 ? 0 : index;
    if (shown == m_tabIndex)
        return;
    m_tabIndex = shown;
    Q_EMIT tabChanged();
}
