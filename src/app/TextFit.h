#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Cuts a text to the lines a view has room for, for text items that cannot elide by themselves
// (a selectable text edit shows every line it is given).
class TextFit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The text as it wraps in `font` at `width` (at word boundaries, anywhere inside a longer
    // word): unchanged when it takes at most `lines` lines, else its first `lines` lines, the
    // last ending in "…".
    Q_INVOKABLE static QString lines(const QString &text, const QFont &font, qreal width,
                                     int lines);
};
