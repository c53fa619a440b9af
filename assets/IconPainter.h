#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

// The application icon: a rounded tile in a theme's tint with the companion's portrait inside.
class IconPainter {
public:
    struct Theme {
        QString file;
        QColor tint;
    };

    // The six icon themes, by file name.
    static QList<Theme> themes();

    static QImage paint(const QColor &tint, int size);
};
