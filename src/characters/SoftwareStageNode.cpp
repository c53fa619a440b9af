#include "characters/SoftwareStageNode.h"

#include "characters/StageLayers.h"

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
    , m_glints(addStamps(*m_glintPlace))
    , m_sparkles(addStamps(*this))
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

void SoftwareStageNode::update(const StageLayers &layers, QSizeF size, QQuickWindow &window) {
    const QRectF stage(QPointF(0, 0), size);
    QList<QSGTexture *> shown;
    const bool opaque = true;
    shown << m_backdrop.show(layers.backdrop, stage, m_textures, window, opaque);
    showStamps(m_stars, layers.starStamps, window, shown);

    const QImage &figure = layers.figure.image;
    if (m_figurePlace->matrix() != QMatrix4x4(layers.figureTransform))
        m_figurePlace->setMatrix(QMatrix4x4(layers.figureTransform));
    shown << m_figure.show(figure, QRectF(layers.figure.origin, figure.size()), m_textures, window);
    shown << m_spinner.show(layers.spinner, layers.spinnerRect, m_textures, window);

    if (m_glintPlace->matrix() != QMatrix4x4(layers.glintTransform))
        m_glintPlace->setMatrix(QMatrix4x4(layers.glintTransform));
    showStamps(m_glints, layers.glintStamps, window, shown);
    showStamps(m_sparkles, layers.sparkleStamps, window, shown);
    shown << m_vignette.show(layers.vignettePicture, stage, m_textures, window);
    m_textures.forgetOld(shown);
}
