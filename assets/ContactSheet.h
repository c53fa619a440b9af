#pragma once

#include <QImage>
#include <QString>

// One picture of the whole cast: a row per character with every expression at rest, followed by
// the talking mouth frames of its neutral face. Built from the generated files, so it shows
// exactly what the program loads.
class ContactSheet {
public:
    static QImage build(const QString &artDir, int cellSize);
};
