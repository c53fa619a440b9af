#pragma once

#include <QQuickItem>

class QPainter;

// An item drawn with QPainter into an image that may reach past the item's bounds by
// `spill()` on every side, for glows and shadows that layout ignores. The image is drawn
// again only after redraw() or a change of size.
class SpillPaintItem : public QQuickItem {
    Q_OBJECT

public:
    explicit SpillPaintItem(QQuickItem *parent = nullptr);

protected:
    // How far the drawing may reach past the bounds, in points.
    virtual double spill() const = 0;
    // Draws the item; `bounds` is the item's own rectangle in the painter's coordinates.
    virtual void paintSpilled(QPainter &painter, const QRectF &bounds) = 0;
    void redraw();

    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    bool m_dirty = true;
};
