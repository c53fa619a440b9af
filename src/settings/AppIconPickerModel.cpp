/*
 * Turns the fixed theme table into list rows and asks the manager for all that can change: the
 * image, the selection and the status. Without a manager there are no rows. A tap goes to the
 * manager's select(), and the view learns the outcome only through the manager's signals, which
 * come back as dataChanged and statusChanged.
 */
#include "settings/AppIconPickerModel.h"

#include "settings/AppIconManager.h"
#include "ui/ArcadeFX.h"

namespace {

const QList<AppIconTheme> &themes() {
    return AppIconTheme::all();
}

} // namespace

AppIconPickerModel::AppIconPickerModel(QObject *parent)
    : QAbstractListModel(parent) {
}

void AppIconPickerModel::setIcons(AppIconManager *icons) {
    if (icons == m_icons)
        return;
    // The number of rows depends on whether there is a manager, going from 0 to the full table or
    // back, so the swap has to happen inside a reset.
    beginResetModel();
    if (m_icons)
        m_icons->disconnect(this);
    m_icons = icons;
    if (m_icons) {
        connect(m_icons, &AppIconManager::selectedIDChanged, this,
                &AppIconPickerModel::selectionChanged);
        connect(m_icons, &AppIconManager::statusChanged, this, &AppIconPickerModel::statusChanged);
    }
    endResetModel();
    Q_EMIT iconsChanged();
    Q_EMIT statusChanged();
}

QString AppIconPickerModel::statusText() const {
    // statusIsWarning() is true only with a manager set, which is what makes the use of m_icons
    // here valid.
    return statusIsWarning() ? m_icons->status() : hint;
}

bool AppIconPickerModel::statusIsWarning() const {
    return m_icons && !m_icons->status().isEmpty();
}

int AppIconPickerModel::rowCount(const QModelIndex &parent) const {
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() || !m_icons ? 0 : int(themes().size());
}

QVariant AppIconPickerModel::data(const QModelIndex &index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || !m_icons)
        return {};
    const AppIconTheme &theme = themes().at(index.row());
    switch (role) {
    case IdRole:
        return theme.id;
    case NameRole:
        return theme.name;
    case ImageRole:
        // Looked up in the image folders each time the role is read, as is HasImageRole.
        return m_icons->url(theme);
    case HasImageRole:
        return !m_icons->url(theme).isEmpty();
    case SelectedRole:
        return isSelected(index.row());
    case AccessibleNameRole:
        return QString(theme.name + QStringLiteral(" app icon") +
                       (isSelected(index.row()) ? QStringLiteral(", selected") : QString()));
    default:
        return {};
    }
}

QHash<int, QByteArray> AppIconPickerModel::roleNames() const {
    return {{IdRole, "themeID"},        {NameRole, "name"},
            {ImageRole, "image"},       {HasImageRole, "hasImage"},
            {SelectedRole, "selected"}, {AccessibleNameRole, "accessibleName"}};
}

void AppIconPickerModel::tap(int row) {
    if (!m_icons || row < 0 || row >= rowCount())
        return;
    // Played before select(), since afterwards the tapped tile would be the chosen one and "Pop"
    // would never be heard.
    ArcadeFX::shared().play(isSelected(row) ? QStringLiteral("Tink") : QStringLiteral("Pop"));
    m_icons->select(themes().at(row));
}

// The caller must have checked that there is a manager and that the row is in range.
bool AppIconPickerModel::isSelected(int row) const {
    return themes().at(row).id == m_icons->selectedID();
}

void AppIconPickerModel::selectionChanged() {
    // The signal does not say which tile lost the selection, so all rows are refreshed, but only
    // in the two roles that depend on it.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0), index(rowCount() - 1), {SelectedRole, AccessibleNameRole});
}
