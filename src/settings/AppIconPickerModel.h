#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class AppIconManager;

Q_MOC_INCLUDE("settings/AppIconManager.h")

// The app-icon picker's tiles, one per theme in table order, and the line under them. A tap
// plays its sound ("Tink" on the chosen tile, else "Pop", when button sounds are on) and
// chooses the theme through the manager.
class AppIconPickerModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AppIconManager *icons READ icons WRITE setIcons NOTIFY iconsChanged)
    // The manager's status when it has one (shown as a warning), else the hint.
    Q_PROPERTY(QString statusText READ statusText NOTIFY statusChanged)
    Q_PROPERTY(bool statusIsWarning READ statusIsWarning NOTIFY statusChanged)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        NameRole,
        ImageRole, // the image file's URL; empty when the theme has none
        HasImageRole,
        SelectedRole,
        AccessibleNameRole,
    };

    static inline const QString hint =
        QStringLiteral("Changes the window and launcher icon right away.");

    explicit AppIconPickerModel(QObject *parent = nullptr);

    AppIconManager *icons() const { return m_icons; }
    void setIcons(AppIconManager *icons);

    QString statusText() const;
    bool statusIsWarning() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE void tap(int row);

Q_SIGNALS:
    void iconsChanged();
    void statusChanged();

private:
    bool isSelected(int row) const;
    void selectionChanged();

    QPointer<AppIconManager> m_icons;
};
