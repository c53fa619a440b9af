#pragma once

#include "fulllayout/SettingsTab.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The frame of the full window's settings panel: its six tabs and the one shown. Each panel
// starts on the process-wide first tab, Look until something chooses another (the voice
// notice's Details opens the panel on Voice, and so does every panel after it); the tab chosen
// in a panel and the text of its Memory tab's add field live only as long as that panel.
class SettingsPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The index of the shown tab in `tabs`.
    Q_PROPERTY(int tab READ tabIndex WRITE setTabIndex NOTIFY tabChanged)
    // One map per tab, in tab-bar order: "title" and "symbol".
    Q_PROPERTY(QVariantList tabs READ tabs CONSTANT)
    Q_PROPERTY(QString newFact READ newFact WRITE setNewFact NOTIFY newFactChanged)

public:
    explicit SettingsPanelModel(QObject *parent = nullptr);

    static SettingsTab initialTab();
    static void setInitialTab(SettingsTab tab);

    SettingsTab tab() const { return m_tab; }
    int tabIndex() const;
    // An index outside the tabs is ignored.
    void setTabIndex(int index);
    static QVariantList tabs();
    QString newFact() const { return m_newFact; }
    void setNewFact(const QString &text);

Q_SIGNALS:
    void tabChanged();
    void newFactChanged();

private:
    SettingsTab m_tab;
    QString m_newFact;
};
