#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The Shortcuts tab's legend: the window's rows of the app's shortcut table, in their three
// sections, with the wake-word row naming the selected character as it is called now.
class ShortcutLegend : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Maps of "title" and "rows"; each row a map of "action" and "keys".
    Q_PROPERTY(QVariantList sections READ sections NOTIFY sectionsChanged)

public:
    explicit ShortcutLegend(QObject *parent = nullptr);

    QVariantList sections() const;

Q_SIGNALS:
    void sectionsChanged();
};
