#pragma once

#include "characters/StageLayers.h"

#include <QSGRenderNode>

class QQuickWindow;

// A small light for Qt Quick's software renderer. The renderer's own picture nodes can only
// lay a picture over what is below; this one adds its light to it, drawn as the snapshot draws
// it. It declares its rectangle, so that a frame in which it changed repaints only there.
class StageLightNode : public QSGRenderNode {
public:
    explicit StageLightNode(QQuickWindow &window)
        : m_window(&window) {}

    void show(const StageLayers::Light &light);

    void render(const RenderState *state) override;
    RenderingFlags flags() const override;
    QRectF rect() const override;

private:
    QQuickWindow *m_window;
    StageLayers::Light m_light;
};
