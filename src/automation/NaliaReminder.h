#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QUuid>

// One pending timer or reminder. Nothing of it is stored: pending reminders end with the app.
struct NaliaReminder {
    Q_GADGET
    Q_PROPERTY(QUuid id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QDateTime fireDate MEMBER fireDate CONSTANT)

public:
    QUuid id;
    QString title; // "Timer" for a plain timer, else the subject
    QDateTime fireDate;

    // What the desktop notification says when it fires.
    QString notificationBody() const;

    bool operator==(const NaliaReminder &) const = default;
};

Q_DECLARE_METATYPE(NaliaReminder)
