#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The Shortcuts tab's legend: what each key does, in three sections, with the keys taken from
// the app's own table (and Space and Esc from its key filter), so the legend always matches
// the real shortcuts. The wake-word row carries the selected character's name as it is now.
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
