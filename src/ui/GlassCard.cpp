/*
 * Paints a card's face and its shadow ring into images, then lays them in the scene graph as
 * textures. A change of style or size asks for a polish; updatePolish() paints both images and
 * marks the node dirty, and updatePaintNode() builds the nodes from them. When the frost starts or
 * stops frosting, only the nodes are rebuilt, as the images still hold. The frost gets the face
 * image too, so that one of the two lays it.
 */
#include "ui/GlassCard.h"

#include "ui/ClearPicture.h"
#include "ui/GlassFrost.h"
#include "ui/SmoothImageNode.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSGImageNode>
#include <algorithm>

namespace {

QPainterPath outline(const QRectF &rect, double radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QLinearGradient diagonal(const QRectF &rect, const QGradientStops &stops) {
    QLinearGradient gradient(rect.topLeft(), rect.bottomRight());
    gradient.setStops(stops);
    return gradient;
}

// A line of that width stroked just inside the outline inset by `inset`.
void strokeInside(QPainter &painter, const QRectF &rect, double radius, double inset, double width,
                  const QBrush &brush) {
    // A pen is centred on its path, so the path goes in by half the width: inset 1 and width 2 put
    // it at 2, and the line covers 1 to 3. The radius shrinks by the same amount to keep the
    // corners concentric.
    const double middle = inset + width / 2;
    painter.setPen(QPen(brush, width));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(
        outline(rect.adjusted(middle, middle, -middle, -middle), std::max(0.0, radius - middle)));
}

void paintCard(QPainter &painter, const QRectF &rect, double radius, const GlassStyle &style) {
    const QPainterPath shape = outline(rect, radius);
    painter.setPen(Qt::NoPen);
    painter.fillPath(shape, style.material);
    painter.fillPath(shape, diagonal(rect, style.base));
    painter.fillPath(shape, style.tintWash);
    QLinearGradient sheen(rect.topLeft(), rect.bottomLeft());
    sheen.setStops(style.topSheen);
    painter.fillPath(shape, sheen);
    painter.fillPath(shape, diagonal(rect, style.cornerSheen));

    // Qt sweeps counter-clockwise on screen; the rim's stops run clockwise.
    QConicalGradient sweep(rect.topLeft(), 0);
    QGradientStops rim;
    // Mirroring a position turns 0.25 into 0.75, so the stops are walked backwards to keep rising
    // positions in rising order.
    for (auto stop = style.rim.crbegin(); stop != style.rim.crend(); ++stop)
        rim.append({1 - stop->first, stop->second});
    sweep.setStops(rim);
    strokeInside(painter, rect, radius, GlassStyle::rimInset, GlassStyle::rimWidth, sweep);
    strokeInside(painter, rect, radius, 0, GlassStyle::edgeWidth, diagonal(rect, style.edge));
}

// The card's face at its size, `dpr` pixels a point.
QImage paintedFace(const QSizeF &size, double radius, const GlassStyle &style, double dpr) {
    QImage image = clearPicture(size, dpr);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paintCard(painter, QRectF(QPointF(0, 0), size), radius, style);
    return image;
}

} // namespace

GlassCard::GlassCard(QQuickItem *parent)
    : QQuickItem(parent) {
    setFlag(ItemHasContents);
}

template <typename T>
void GlassCard::change(T &member, const T &value) {
    // An equal value ends here, so a binding that sets it again costs no painting.
    if (member == value)
        return;
    member = value;
    repaint();
    Q_EMIT styleChanged();
}

void GlassCard::setRadius(double radius) {
    change(m_radius, radius);
}
void GlassCard::setLight(bool light) {
    change(m_input.light, light);
}
void GlassCard::setIntensity(double intensity) {
    change(m_input.intensity, intensity);
}
void GlassCard::setTint(const QColor &tint) {
    change(m_input.tint, tint);
}
void GlassCard::setGlow(const QColor &glow) {
    change(m_input.glow, glow);
}
void GlassCard::setGlowAmount(double amount) {
    change(m_input.glowAmount, amount);
}

void GlassCard::setFrost(GlassFrost *frost) {
    if (frost == m_frost)
        return;
    // The old frost must lose both the connection and the face, or it would go on laying this
    // card's face. A frost already destroyed reads as null here.
    if (m_frost) {
        disconnect(m_frost, nullptr, this, nullptr);
        m_frost->setFace({});
    }
    m_frost = frost;
    if (frost) {
        // While it frosts, the frost lays the face; the card lays only the shadows.
        connect(frost, &GlassFrost::frostingChanged, this, &GlassCard::relay);
        // Before the first polish this face is still null; updatePolish() hands over the painted
        // one.
        frost->setFace(m_face);
    }
    relay();
    Q_EMIT frostChanged();
}

void GlassCard::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A card that only moves keeps its pictures.
    if (newGeometry.size() != oldGeometry.size())
        repaint();
}

// The pictures are painted before the frame is made, so that the frost has the face to lay.
void GlassCard::repaint() {
    polish();
}

void GlassCard::relay() {
    m_dirty = true;
    update();
}

void GlassCard::updatePolish() {
    if (width() <= 0 || height() <= 0) {
        // An empty card drops both pictures, which clears the frost's face below and makes
        // updatePaintNode() remove the node.
        m_face = m_shadows = QImage();
    } else {
        const GlassStyle style = GlassStyle::make(m_input);
        // A 100 by 40 card asked for radius 50 gets 20, a capsule.
        const double r = std::clamp(m_radius, 0.0, std::min(width(), height()) / 2);
        // The ratio is kept because the ring's pieces must be cut with the one its picture was
        // painted at.
        m_dpr = window()->effectiveDevicePixelRatio();
        m_ring = GlassShadowRing(size(), r, style);
        m_shadows = m_ring.paint(m_dpr);
        m_face = paintedFace(size(), r, style, m_dpr);
    }
    if (m_frost)
        m_frost->setFace(m_face);
    relay();
}

// Runs on the render thread while the GUI thread waits, so it may read the pictures that
// updatePolish() left.
QSGNode *GlassCard::updatePaintNode(QSGNode *old, UpdatePaintNodeData *) {
    if (m_face.isNull()) {
        delete old;
        return nullptr;
    }
    if (old && !m_dirty)
        return old;
    m_dirty = false;
    // A fresh node each time: pieces laid anew under a node already in the scene were drawn
    // out of the item's place.
    delete old;
    auto *card = new QSGNode;
    QQuickWindow &host = *window();
    layImagePieces(*card, host, host.createTextureFromImage(m_shadows), m_ring.pieces(m_dpr));
    // The shadows are laid in both cases, but a face added here while the frost lays its own would
    // be blended twice.
    if (m_frost && m_frost->frosting())
        return card;
    bool made = false;
    QSGImageNode *face = smoothImageNode(nullptr, host, made);
    face->setTexture(host.createTextureFromImage(m_face));
    // The texture is sized in pixels and the rectangle in points, so the face covers just the item
    // at any pixel ratio.
    face->setRect(boundingRect());
    card->appendChildNode(face);
    return card;
}
