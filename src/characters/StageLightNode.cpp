#include "characters/StageLightNode.h"

#include "characters/StageEffects.h"

#include <QPainter>
#include <QQuickWindow>

namespace {

// Antialiasing may touch the pixels around a star's tips.
constexpr double edge = 1;

bool same(const StageLayers::Light &a, const StageLayers::Light &b) {
    return a.mark.shape == b.mark.shape && a.mark.centre == b.mark.centre &&
           a.mark.radius == b.mark.radius && a.mark.colour == b.mark.colour &&
           a.dot.cacheKey() == b.dot.cacheKey();
}

} // namespace

void StageLightNode::show(const StageLayers::Light &light) {
    if (same(light, m_light))
        return;
    m_light = light;
    markDirty(QSGNode::DirtyMaterial);
}

void StageLightNode::render(const RenderState *state) {
    auto *painter = static_cast<QPainter *>(m_window->rendererInterface()->getResource(
        m_window, QSGRendererInterface::PainterResource));
    if (!painter)
        return;
    // The renderer repaints only the parts of the window that changed: light added beyond them
    // would be added a second time. The clip is in the window's pixels, so it goes first.
    if (const QRegion *clip = state->clipRegion())
        painter->setClipRegion(*clip, Qt::ReplaceClip);
    painter->setTransform(matrix()->toTransform());
    painter->setOpacity(inheritedOpacity());
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setCompositionMode(QPainter::CompositionMode_Plus);
    StageEffects::paintLight(*painter, m_light.mark, m_light.dot);
}

QSGRenderNode::RenderingFlags StageLightNode::flags() const {
    return BoundedRectRendering;
}

QRectF StageLightNode::rect() const {
    const double reach = m_light.mark.radius + edge;
    return {m_light.mark.centre - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach)};
}
