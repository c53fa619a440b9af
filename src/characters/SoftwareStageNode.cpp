#include "characters/SoftwareStageNode.h"

#include "characters/StageLightNode.h"
#include "characters/VisibleMotion.h"

#include <QQuickWindow>
#include <QSGOpacityNode>
#include <QSGTransformNode>

// Each layer is added as its member is made, back to front.
SoftwareStageNode::SoftwareStageNode()
    : m_backdrop(StagePicture::addPlace(*this))
    , m_stars(addStamps(*this))
    , m_figurePlace(StagePicture::addTransform(*this))
    , m_figure(*m_figurePlace)
    , m_spinner(StagePicture::addPlace(*this))
    , m_glintPlace(StagePicture::addTransform(*this))
    , m_glints(addLights(*m_glintPlace))
    , m_sparkles(addLights(*this))
    , m_vignette(StagePicture::addPlace(*this)) {
}

// The nodes go first: they point at the textures.
SoftwareStageNode::~SoftwareStageNode() {
    while (QSGNode *child = firstChild())
        delete child;
}

SoftwareStageNode::Stamps SoftwareStageNode::addStamps(QSGNode &parent) {
    return {&StagePicture::addPlace(parent), {}};
}

// The lights' nodes are kept from frame to frame, so a light that only moves or fades changes
// its rectangle or opacity.
void SoftwareStageNode::showStamps(Stamps &stamps, const QList<StageStamp> &wanted,
                                   QQuickWindow &window, QList<QSGTexture *> &shown) {
    while (stamps.shown.size() > wanted.size())
        delete stamps.shown.takeLast().first;
    while (stamps.shown.size() < wanted.size()) {
        auto *opacity = new QSGOpacityNode;
        stamps.group->appendChildNode(opacity);
        stamps.shown.append({opacity, StagePicture(*opacity)});
    }
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        const StageStamp &stamp = wanted.at(i);
        auto &[opacity, picture] = stamps.shown[i];
        opacity->setOpacity(stamp.opacity);
        shown << picture.show(stamp.image, stamp.rect, m_textures, window);
    }
}

SoftwareStageNode::Lights SoftwareStageNode::addLights(QSGNode &parent) {
    return {&StagePicture::addPlace(parent), {}};
}

// Like the pictures, the lights' nodes are kept from frame to frame.
void SoftwareStageNode::showLights(Lights &lights, const QList<StageLayers::Light> &wanted,
                                   QQuickWindow &window) {
    while (lights.shown.size() > wanted.size())
        delete lights.shown.takeLast();
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        if (i < lights.shown.size()) {
            lights.shown.at(i)->show(wanted.at(i));
            continue;
        }
        auto *light = new StageLightNode(window);
        // A node joins the scene graph only once it knows what it shows.
        light->show(wanted.at(i));
        lights.group->appendChildNode(light);
        lights.shown.append(light);
    }
}

void SoftwareStageNode::update(const StageLayers &layers, QSizeF size, QQuickWindow &window) {
    const QRectF stage(QPointF(0, 0), size);
    QList<QSGTexture *> shown;
    const bool opaque = true;
    m_backdropTextures.forgetOld(
        {m_backdrop.show(layers.backdrop, stage, m_backdropTextures, window, opaque)});
    showStamps(m_stars, layers.starStamps, window, shown);

    const QImage &figure = layers.figure.image;
    const QRectF figureRect(layers.figure.origin, figure.size());
    placeFigure(layers.figureTransform, figureRect, figure.cacheKey(), window);
    shown << m_figure.show(figure, figureRect, m_textures, window);
    shown << m_spinner.show(layers.spinner, layers.spinnerRect, m_textures, window);

    if (m_glintPlace->matrix() != QMatrix4x4(layers.glintTransform))
        m_glintPlace->setMatrix(QMatrix4x4(layers.glintTransform));
    showLights(m_glints, layers.glintLights, window);
    showLights(m_sparkles, layers.sparkleLights, window);
    shown << m_vignette.show(layers.vignettePicture, stage, m_textures, window);
    m_textures.forgetOld(shown);
}

// Every move repaints the figure's old and new places, each drawn tilted and scaled. The breathing
// moves it by a fraction of a pixel a frame, so it keeps its place until the move would show or
// its picture changes.
void SoftwareStageNode::placeFigure(const QTransform &transform, const QRectF &rect,
                                    qint64 pictureKey, const QQuickWindow &window) {
    const bool newPicture = pictureKey != m_figureKey;
    m_figureKey = pictureKey;
    if (!newPicture && !VisibleMotion::shows(m_figurePlace->matrix().toTransform(), transform, rect,
                                             window.effectiveDevicePixelRatio()))
        return;
    m_figurePlace->setMatrix(QMatrix4x4(transform));
}
