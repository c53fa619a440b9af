#pragma once

#include <QList>
#include <QRectF>

class QQuickWindow;
class QSGNode;
class QSGTexture;

// One piece of a texture laid in an item: where it goes, in the item's points, and what part
// of the texture it shows, in the texture's pixels.
struct ImagePiece {
    QRectF rect;
    QRectF source;
};

// Lays the pieces as smoothly filtered image nodes under `parent`; the first owns the texture
// (deleted at once when there are none).
void layImagePieces(QSGNode &parent, QQuickWindow &window, QSGTexture *texture,
                    const QList<ImagePiece> &pieces);
