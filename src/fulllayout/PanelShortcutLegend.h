#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The settings panel's rows of the app's shortcut table: key labels (keys separated by single
// spaces) and what they do, in the order shown.
class PanelShortcutLegend : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // One map per row: "keys" and "description".
    Q_PROPERTY(QVariantList rows READ rows CONSTANT)

public:
    using QObject::QObject;

    static QVariantList rows();
};
