#pragma once

#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class GlassBackdrop;

// The frosted layer of a glass card: what lies behind the card, blurred, in the card's rounded
// outline. It takes its picture from the GlassBackdrop of its nearest ancestor that has one, and
// draws nothing without one. The blur is made again only when the backdrop's copy changes or
// the card moves over it, in a frame the window draws anyway where one comes soon, and taken in
// only where it would look different. A card's face, given, is laid over the blur as one
// picture at the face's resolution. Where it is opaque, nothing below it is drawn.
class GlassFrost : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY radiusChanged)
    // Whether a backdrop is being frosted now.
    Q_PROPERTY(bool frosting READ frosting NOTIFY frostingChanged)

public:
    explicit GlassFrost(QQuickItem *parent = nullptr);
    ~GlassFrost() override;

    double radius() const { return m_radius; }
    void setRadius(double radius);
    bool frosting() const { return !m_frost.isNull(); }
    // What is laid over the blur: a picture the size of the item, or none.
    void setFace(const QImage &face);

    // The blur's deviation in the backdrop copy's pixels.
    static constexpr double blurSigma = 2;

Q_SIGNALS:
    void radiusChanged();
    void frostingChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;

private:
    void follow();
    void watchWindow(QQuickWindow *window);
    void takeCopy();
    void frostIfChanged();
    void frost();
    void cut();

    double m_radius = 0;
    QPointer<GlassBackdrop> m_backdrop;
    bool m_using = false;
    QRectF m_over;  // the card in the backdrop's source, when last frosted
    QImage m_frost; // the card's piece of the backdrop, blurred
    QImage m_face;
    QImage m_laid; // the frost with the face over it
    QImage m_cut;  // the same in the card's rounded outline
    bool m_opaque = false;
    bool m_dirty = false;
    bool m_stale = false; // the backdrop has a new copy
    QMetaObject::Connection m_frames;
    QTimer m_lateFrost;
};
