#pragma once

#include "characters/StagePicture.h"
#include "characters/StageTextures.h"
#include "characters/TileCover.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSGNode>
#include <utility>

class QQuickWindow;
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
    QSGTexture *showFigure(const StageLayers &layers, QQuickWindow &window);
    const TileCover &coverOf(const QImage &image);
    static QSGGeometryNode *addMesh(QSGNode &parent);
    static QSGGeometryNode *addTiles(QSGNode &parent, bool opaque);

    StagePicture m_backdrop;
    QSGGeometryNode *m_stars;
    QSGTransformNode *m_figure;
    QSGGeometryNode *m_figureOpaque = nullptr;      // while a figure stands
    QSGGeometryNode *m_figureTranslucent = nullptr; // the same
    qint64 m_figureShown = 0;                       // the figure picture's cache key
    StagePicture m_spinner;
    QSGGeometryNode *m_lights;
    QSGGeometryNode *m_vignette;
    QList<std::pair<qint64, TileCover>> m_covers; // the figure's tiles, kept like its textures
    StageTextures m_textures;
    // The backdrop never comes back to an earlier picture: one is let go as the next shows.
    StageTextures m_backdropTextures{0};
};
