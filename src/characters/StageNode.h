#pragma once

#include "characters/TileCover.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSGNode>
#include <utility>

class QQuickWindow;
class QSGImageNode;
class QSGTexture;
struct StageLayers;

// The stage's layers in the scene graph, back to front: the backdrop stretched over the stage,
// the stars, the figure (its picture and shadows in one) under its transform, the spinner, the
// lights and the vignette. A picture goes to the graphics card once and stays there while it
// is shown; a frame in which only the motion changed sends a transform and the triangles of
// the small lights and the vignette. The figure is drawn only where it holds anything, and
// without blending where it is opaque, which spares drawing the backdrop behind it.
class StageNode : public QSGNode {
public:
    StageNode();
    ~StageNode() override;

    // Lives on the scene graph's thread; the window makes the textures.
    void update(const StageLayers &layers, QSizeF size, QQuickWindow &window);

private:
    // One picture's place among the layers, empty while there is none.
    struct Picture {
        QSGNode *place = nullptr;
        QSGImageNode *image = nullptr;
    };

    Picture addPicture(QSGNode &parent);
    // Shows `image` over `rect`, or hides the picture for a null image; gives the texture
    // shown. An opaque picture covers what is below it and is drawn without blending.
    QSGTexture *show(Picture &picture, const QImage &image, QRectF rect, QQuickWindow &window,
                     bool opaque = false);
    QSGTexture *texture(const QImage &image, bool opaque, QQuickWindow &window);
    QSGTexture *showFigure(const StageLayers &layers, QQuickWindow &window);
    const TileCover &coverOf(const QImage &image);
    void forgetOldTextures(QList<QSGTexture *> shown);
    static QSGGeometryNode *addMesh(QSGNode &parent);
    static QSGGeometryNode *addTiles(QSGNode &parent, bool opaque);

    Picture m_backdrop;
    QSGGeometryNode *m_stars = nullptr;
    QSGTransformNode *m_figure = nullptr;
    QSGGeometryNode *m_figureOpaque = nullptr;      // while a figure stands
    QSGGeometryNode *m_figureTranslucent = nullptr; // the same
    qint64 m_figureShown = 0;                       // the figure picture's cache key
    Picture m_spinner;
    QSGGeometryNode *m_lights = nullptr;
    QSGGeometryNode *m_vignette = nullptr;
    // The textures of the pictures shown and of a few shown before, by the images' cache
    // keys, the most recently shown last: the figure comes back to the same few pictures as it
    // bobs.
    QList<std::pair<qint64, QSGTexture *>> m_textures;
    QList<std::pair<qint64, TileCover>> m_covers; // the same for the figure's tiles
};
