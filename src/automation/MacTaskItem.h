#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QUuid>

// One row of the task log: an action done on the desktop.
struct MacTaskItem {
    Q_GADGET
    Q_PROPERTY(QUuid id MEMBER id CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString detail MEMBER detail CONSTANT)
    Q_PROPERTY(QDateTime timestamp MEMBER timestamp CONSTANT)

public:
    QUuid id;
    QString icon; // symbol name, mapped to a glyph by the views
    QString title;
    QString detail;
    QDateTime timestamp;

    bool operator==(const MacTaskItem &) const = default;
};

Q_DECLARE_METATYPE(MacTaskItem)
