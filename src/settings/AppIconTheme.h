#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// One app-icon theme: its stable id (what the user defaults keep), display name, the base name
// of its PNG image and its colour (RRGGBB, no "#").
struct AppIconTheme {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString file MEMBER file CONSTANT)
    Q_PROPERTY(QString tint MEMBER tint CONSTANT)

public:
    QString id;
    QString name;
    QString file;
    QString tint;

    // The six themes, in the picker's order.
    static const QList<AppIconTheme> &all();
    // The theme with exactly that id; the original theme for any other id.
    static const AppIconTheme &byID(const QString &id);

    friend bool operator==(const AppIconTheme &, const AppIconTheme &) = default;
};
Q_DECLARE_METATYPE(AppIconTheme)
