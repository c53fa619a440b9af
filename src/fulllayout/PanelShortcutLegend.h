#pragma once

#include <QList>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The keyboard shortcuts the settings panel lists, as the menus and the key filter bind them:
// key labels (keys separated by single spaces) and what they do, in the order shown.
class PanelShortcutLegend : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // One map per row: "keys" and "description".
    Q_PROPERTY(QVariantList rows READ rowsForView CONSTANT)

public:
    struct Row {
        QString keys;
        QString description;
    };

    using QObject::QObject;

    static const QList<Row> &rows();
    static QVariantList rowsForView();
};
