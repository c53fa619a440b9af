#pragma once

#include <QImage>
#include <QRectF>

class QQuickWindow;
class QSGImageNode;
class QSGNode;
class QSGTexture;
class QSGTransformNode;
class StageTextures;

// One picture's place among the stage's layers in the scene graph: an image node under
// `place` while there is a picture, none while there is not (it would point at a texture let
// go of). The node changes only where the picture or its rectangle did.
class StagePicture {
public:
    explicit StagePicture(QSGNode &place)
        : m_place(&place) {}

    // Shows `image` over `rect`, or hides the picture for a null image; gives the texture
    // shown. An opaque picture covers what is below it and is drawn without blending.
    QSGTexture *show(const QImage &image, QRectF rect, StageTextures &textures,
                     QQuickWindow &window, bool opaque = false);

    // A new last child of `parent` to hold a layer: a plain one, or one that moves its own.
    static QSGNode &addPlace(QSGNode &parent);
    static QSGTransformNode *addTransform(QSGNode &parent);

private:
    QSGNode *m_place;
    QSGImageNode *m_image = nullptr; // owned by the place
};
