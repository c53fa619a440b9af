#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The settings window's tabs and the one shown, kept in the user defaults
// so that it outlives the window and the app, and so that others can choose it before they open
// the window. A stored id that names no tab shows General; it is left as it was stored.
class SettingsWindowModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList tabIDs READ tabIDs CONSTANT)
    Q_PROPERTY(QStringList tabTitles READ tabTitles CONSTANT)
    Q_PROPERTY(QStringList tabSymbols READ tabSymbols CONSTANT)
    Q_PROPERTY(int tabIndex READ tabIndex WRITE setTabIndex NOTIFY tabChanged)
    Q_PROPERTY(QString tabTitle READ tabTitle NOTIFY tabChanged)

public:
    explicit SettingsWindowModel(QObject *parent = nullptr);

    static QStringList tabIDs();
    static QStringList tabTitles();
    static QStringList tabSymbols();

    int tabIndex() const { return m_tabIndex; }
    // Shows the tab and stores its id.
    void setTabIndex(int index);
    QString tabTitle() const;

    // Shows the tab stored now (the window calls it each time it opens).
    Q_INVOKABLE void readStoredTab();

Q_SIGNALS:
    void tabChanged();

private:
    int m_tabIndex = 0;
};
