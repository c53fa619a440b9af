#pragma once

#include <QImage>
#include <QString>

// One image to draw and the identity of what it shows: the identity stays the same across the
// mouth frames of one expression, so the stage cross-fades only when the face itself changes.
struct ArtFrame {
    QImage image;
    QString identity;
};
