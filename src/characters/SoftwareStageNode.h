#pragma once

#include "characters/StagePicture.h"
#include "characters/StageStamp.h"
#include "characters/StageTextures.h"

#include <QList>
#include <QSGNode>
#include <QSizeF>

class QQuickWindow;
class QSGOpacityNode;
class QSGTransformNode;
struct StageLayers;

// The stage's layers for Qt Quick's software renderer, which composes pictures only and
// repaints only the parts of the window whose nodes changed: the backdrop at the stage's
// resolution (changed only when its glows step), the stars, the figure's picture under its
// transform (moved, not repainted), the spinner, the glints and sparkles as small pictures and
// the vignette as one picture over everything. A frame in which only the motion changed
// repaints the figure's old and new places and the small lights' rectangles.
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

    static Stamps addStamps(QSGNode &parent);
    void showStamps(Stamps &stamps, const QList<StageStamp> &wanted, QQuickWindow &window,
                    QList<QSGTexture *> &shown);

    StagePicture m_backdrop;
    Stamps m_stars;
    QSGTransformNode *m_figurePlace;
    StagePicture m_figure;
    StagePicture m_spinner;
    QSGTransformNode *m_glintPlace;
    Stamps m_glints;
    Stamps m_sparkles;
    StagePicture m_vignette;
    StageTextures m_textures;
};
