#pragma once

#include <QColor>
#include <QIcon>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The symbol vocabulary of the views ("music.note", "xmark.circle.fill"): each name the code
// uses has one row that gives its glyph in the Material Icons font. Names come from models as
// well as from QML, so the table is here, in one place, where a test can check it whole.
class Symbols : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)

public:
    using QObject::QObject;

    static QString fontFamily() { return QStringLiteral("Material Icons"); }

    // The glyph of a symbol name as text in the icon font; empty for a name with no row.
    Q_INVOKABLE static QString glyph(const QString &name);
    static bool contains(const QString &name);
    // The symbol drawn as an icon (for the tray and the window), in one colour.
    static QIcon icon(const QString &name, const QColor &colour);
    static QStringList names();
};
