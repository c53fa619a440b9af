/*
 * Shows an item and a margin around it as one painted picture on an image node. redraw() and size
 * changes only mark the picture dirty and ask for an update. updatePaintNode() then has
 * paintSpilled() draw it, and otherwise keeps the texture it has.
 */
#include "ui/SpillPaintItem.h"

#include "ui/ClearPicture.h"
#include "ui/SmoothImageNode.h"

#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>

SpillPaintItem::SpillPaintItem(QQuickItem *parent)
    : QQuickItem(parent) {
    setFlag(ItemHasContents);
}

void SpillPaintItem::redraw() {
    m_dirty = true;
    update();
}

void SpillPaintItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        redraw();
}

QSGNode *SpillPaintItem::updatePaintNode(QSGNode *old, UpdatePaintNodeData *) {
    if (width() <= 0 || height() <= 0) {
        delete old;
        m_dirty = true;
        return nullptr;
    }
    bool made = false;
    QSGImageNode *node = smoothImageNode(old, *window(), made);
    // A new node has no texture yet, so it needs a painting even without a redraw().
    m_dirty = m_dirty || made;
    const double margin = spill();
    const QRectF area(-margin, -margin, width() + 2 * margin, height() + 2 * margin);
    if (m_dirty) {
        const double dpr = window()->effectiveDevicePixelRatio();
        QImage image = clearPicture(area.size(), dpr);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // The picture starts at the margin's corner, so the item lies `margin` in from it.
        paintSpilled(painter, QRectF(QPointF(margin, margin), size()));
        painter.end();
        node->setTexture(window()->createTextureFromImage(image));
        m_dirty = false;
    }
    node->setRect(area);
    return node;
}
