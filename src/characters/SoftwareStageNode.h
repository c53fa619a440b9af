#pragma once

#include "characters/StageLayers.h"
#include "characters/StagePicture.h"
#include "characters/StageStamp.h"
#include "characters/StageTextures.h"

#include <QList>
#include <QRectF>
#include <QSGNode>
#include <QSizeF>
#include <QTransform>

class QQuickWindow;
class QSGOpacityNode;
class StageLightNode;
class QSGTransformNode;

// The stage's layers for Qt Quick's software renderer, which composes pictures only and
// repaints only the parts of the window whose nodes changed: the backdrop at the stage's
// resolution (changed only when its glows step), the stars, the figure's picture under its
// transform (moved, not repainted, and only once the move would show), the spinner, the glints
// and sparkles as small lights that add their colour and the vignette as one picture over
// everything. A frame in which only the motion changed repaints the figure's old and new places
// and the small lights' rectangles.
class SoftwareStageNode : public QSGNode {
public:
    SoftwareStageNode();
    ~SoftwareStageNode() override;

    void update(const StageLayers &layers, QSizeF size, QQuickWindow &window);

private:
    // The small lights of one kind, each an opacity over a picture.
    struct Stamps {
        QSGNode *group;
        QList<std::pair<QSGOpacityNode *, StagePicture>> shown;
    };

    // The small lights of one kind whose colour adds to what is below.
    struct Lights {
        QSGNode *group;
        QList<StageLightNode *> shown;
    };

    static Stamps addStamps(QSGNode &parent);
    void showStamps(Stamps &stamps, const QList<StageStamp> &wanted, QQuickWindow &window,
                    QList<QSGTexture *> &shown);
    static Lights addLights(QSGNode &parent);
    void placeFigure(const QTransform &transform, const QRectF &rect, qint64 pictureKey,
                     const QQuickWindow &window);
    static void showLights(Lights &lights, const QList<StageLayers::Light> &wanted,
                           QQuickWindow &window);

    StagePicture m_backdrop;
    Stamps m_stars;
    QSGTransformNode *m_figurePlace;
    StagePicture m_figure;
    qint64 m_figureKey = 0; // the picture the figure's place was last set for
    StagePicture m_spinner;
    QSGTransformNode *m_glintPlace;
    Lights m_glints;
    Lights m_sparkles;
    StagePicture m_vignette;
    StageTextures m_textures;
    // The backdrop never comes back to an earlier picture: one is let go as the next shows.
    StageTextures m_backdropTextures{0};
};
