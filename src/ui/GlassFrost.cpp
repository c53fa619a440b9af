#include "ui/GlassFrost.h"

#include "characters/GaussianBlur.h"
#include "ui/GlassBackdrop.h"
#include "ui/RoundedCut.h"
#include "ui/SmoothImageNode.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// How long a new copy waits for a frame of the window's own.
constexpr int lateFrostMs = 120;

// Pixels of the frost per point of the card: the blur hides any finer detail.
constexpr double frostScale = 0.5;

// That part of `copy`, its edge pixels repeated where the part reaches past the copy, so that a
// blur does not darken a card near the edge of what it floats over.
QImage clampedPiece(const QImage &copy, const QRect &piece) {
    QImage out(piece.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < piece.height(); ++y) {
        const int from = std::clamp(piece.top() + y, 0, copy.height() - 1);
        const auto *line = reinterpret_cast<const QRgb *>(copy.constScanLine(from));
        auto *to = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < piece.width(); ++x)
            to[x] = line[std::clamp(piece.left() + x, 0, copy.width() - 1)];
    }
    return out;
}

// The part of the backdrop copy under the card (`over`, in the backdrop's points), blurred and
// cut to the card's rounded outline.
QImage frosted(const QImage &copy, double pixelsPerPoint, const QRectF &over, const QSizeF &size,
               double radius) {
    const int margin = int(std::ceil(3 * GlassFrost::blurSigma));
    const QRectF inCopy(over.topLeft() * pixelsPerPoint, over.size() * pixelsPerPoint);
    const QRect piece = inCopy.toAlignedRect().adjusted(-margin, -margin, margin, margin);
    const QImage blurred = gaussianBlurred(clampedPiece(copy, piece), GlassFrost::blurSigma);

    const QRectF card(QPointF(0, 0), size * frostScale);
    QImage out(card.size().toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(card, blurred, inCopy.translated(-piece.topLeft()));
    cutToRoundedRect(
        painter, card,
        std::clamp(radius * frostScale, 0.0, std::min(card.width(), card.height()) / 2));
    return out;
}

} // namespace

GlassFrost::GlassFrost(QQuickItem *parent)
    : QQuickItem(parent) {
    setFlag(ItemHasContents);
    // Where no frame comes soon, the new copy is taken in without one.
    m_lateFrost.setSingleShot(true);
    m_lateFrost.setInterval(lateFrostMs);
    connect(&m_lateFrost, &QTimer::timeout, this, &GlassFrost::frostIfChanged);
}

GlassFrost::~GlassFrost() {
    if (m_backdrop && m_using)
        m_backdrop->release();
}

void GlassFrost::setRadius(double radius) {
    if (radius == m_radius)
        return;
    m_radius = radius;
    Q_EMIT radiusChanged();
    frost();
}

void GlassFrost::componentComplete() {
    QQuickItem::componentComplete();
    follow();
}

void GlassFrost::itemChange(ItemChange change, const ItemChangeData &data) {
    QQuickItem::itemChange(change, data);
    if (change == ItemSceneChange || change == ItemParentHasChanged ||
        change == ItemVisibleHasChanged)
        follow();
}

void GlassFrost::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        frost();
}

// Finds the backdrop, and uses its copy while the card shows.
void GlassFrost::follow() {
    GlassBackdrop *backdrop = isComponentComplete() && window() ? GlassBackdrop::of(this) : nullptr;
    const bool using_ = backdrop && isVisible();
    if (backdrop != m_backdrop || using_ != m_using) {
        if (m_backdrop) {
            disconnect(m_backdrop, nullptr, this, nullptr);
            if (m_using)
                m_backdrop->release();
        }
        m_backdrop = backdrop;
        m_using = using_;
        if (using_) {
            connect(backdrop, &GlassBackdrop::imageChanged, this, &GlassFrost::takeCopy);
            backdrop->use();
        }
    }
    watchWindow(m_using ? window() : nullptr);
    if (m_using || !backdrop)
        frost();
}

void GlassFrost::takeCopy() {
    m_stale = true;
    m_lateFrost.start();
}

// A new copy is taken in, and a card that moves over its backdrop (a panel sliding in) is
// frosted again where it is now, as a frame is being made anyway: a frame of their own for
// them would cost as much as the rest of the window's.
void GlassFrost::watchWindow(QQuickWindow *window) {
    disconnect(m_frames);
    if (window)
        m_frames =
            connect(window, &QQuickWindow::afterAnimating, this, &GlassFrost::frostIfChanged);
}

void GlassFrost::frostIfChanged() {
    if (m_backdrop && m_backdrop->source() && !m_backdrop->image().isNull() &&
        (std::exchange(m_stale, false) ||
         mapRectToItem(m_backdrop->source(), boundingRect()) != m_over))
        frost();
}

void GlassFrost::frost() {
    const bool was = frosting();
    if (!m_backdrop || !m_backdrop->source() || m_backdrop->image().isNull() || width() <= 0 ||
        height() <= 0) {
        if (!was)
            return;
        m_frost = QImage();
    } else {
        m_over = mapRectToItem(m_backdrop->source(), boundingRect());
        m_frost =
            frosted(m_backdrop->image(), m_backdrop->pixelsPerPoint(), m_over, size(), m_radius);
    }
    m_dirty = true;
    update();
    if (was != frosting())
        Q_EMIT frostingChanged();
}

QSGNode *GlassFrost::updatePaintNode(QSGNode *old, UpdatePaintNodeData *) {
    if (m_frost.isNull()) {
        delete old;
        return nullptr;
    }
    bool made = false;
    QSGImageNode *node = smoothImageNode(old, *window(), made);
    if (m_dirty || made) {
        node->setTexture(window()->createTextureFromImage(m_frost));
        m_dirty = false;
    }
    node->setRect(boundingRect());
    return node;
}
