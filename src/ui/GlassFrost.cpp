#include "ui/GlassFrost.h"

#include "characters/GaussianBlur.h"
#include "ui/GlassBackdrop.h"
#include "ui/ImagePieces.h"
#include "ui/RoundedCut.h"

#include <QPainter>
#include <QQuickWindow>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// How long a new copy waits for a frame of the window's own.
constexpr int lateFrostMs = 120;

// Pixels of the frost per point of the card: the blur hides any finer detail.
constexpr double frostScale = 0.5;

// A change of no colour channel by more than this, of 255, is not seen through the glass.
constexpr int unseenChange = 4;

// Whether `now` would look as `shown` does: a backdrop that drifts a little at a time is taken
// in once it has drifted enough to see, and until then the card is not drawn again.
bool looksTheSame(const QImage &shown, const QImage &now) {
    if (shown.size() != now.size() || shown.format() != now.format())
        return false;
    const qsizetype bytes = qsizetype(now.width()) * 4;
    for (int y = 0; y < now.height(); ++y) {
        const uchar *a = shown.constScanLine(y);
        const uchar *b = now.constScanLine(y);
        for (qsizetype i = 0; i < bytes; ++i)
            if (std::abs(int(a[i]) - int(b[i])) > unseenChange)
                return false;
    }
    return true;
}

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

// The part of the backdrop copy under the card (`over`, in the backdrop's points), blurred, at
// the card's size.
QImage frosted(const QImage &copy, double pixelsPerPoint, const QRectF &over, const QSizeF &size) {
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
    return out;
}

// The frost with the face laid over it, at the face's resolution; without a face, the frost.
QImage faced(const QImage &frost, const QImage &face) {
    if (face.isNull())
        return frost;
    QImage out(face.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF all(QPointF(0, 0), out.size());
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(all, frost, frost.rect());
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(all, face, face.rect());
    return out;
}

// The picture cut to the card's rounded outline, its radius in the picture's pixels.
QImage roundedCut(const QImage &picture, double radius) {
    QImage out = picture;
    QPainter painter(&out);
    const QRectF card(QPointF(0, 0), picture.size());
    cutToRoundedRect(painter, card,
                     std::clamp(radius, 0.0, std::min(card.width(), card.height()) / 2));
    return out;
}

bool isOpaque(const QImage &image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return false;
    }
    return true;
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
    if (frosting())
        cut();
}

void GlassFrost::setFace(const QImage &face) {
    if (face.isNull() && m_face.isNull())
        return;
    m_face = face;
    if (frosting())
        cut();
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
        QImage frost = frosted(m_backdrop->image(), m_backdrop->pixelsPerPoint(), m_over, size());
        if (looksTheSame(m_frost, frost))
            return;
        m_frost = std::move(frost);
        m_opaque = isOpaque(m_frost);
    }
    cut();
    if (was != frosting())
        Q_EMIT frostingChanged();
}

void GlassFrost::cut() {
    m_laid = m_frost.isNull() ? QImage() : faced(m_frost, m_face);
    m_cut = m_laid.isNull() ? QImage() : roundedCut(m_laid, m_radius * m_laid.width() / width());
    m_dirty = true;
    update();
}

// An opaque frost is laid as opaque pieces with only its rounded corners blended, so that the
// scene graph draws nothing of what lies below the card (the animating stage) under them.
QSGNode *GlassFrost::updatePaintNode(QSGNode *old, UpdatePaintNodeData *) {
    if (m_frost.isNull()) {
        delete old;
        return nullptr;
    }
    if (!m_dirty && old)
        return old;
    m_dirty = false;
    // A fresh node each time: pieces laid anew under a node already in the scene were drawn
    // out of the item's place.
    delete old;
    auto *pieces = new QSGNode;
    const double w = width();
    const double h = height();
    const double r = std::clamp(m_radius, 0.0, std::min(w, h) / 2);
    const QPointF pixelsPerPoint(m_laid.width() / w, m_laid.height() / h);
    const auto piece = [pixelsPerPoint](const QRectF &rect) {
        return ImagePiece{rect, QRectF(rect.x() * pixelsPerPoint.x(), rect.y() * pixelsPerPoint.y(),
                                       rect.width() * pixelsPerPoint.x(),
                                       rect.height() * pixelsPerPoint.y())};
    };
    QQuickWindow &host = *window();
    if (!m_opaque) {
        layImagePieces(*pieces, host, host.createTextureFromImage(m_cut), {piece(boundingRect())});
        return pieces;
    }
    layImagePieces(*pieces, host,
                   host.createTextureFromImage(m_laid.convertToFormat(QImage::Format_RGB32)),
                   {piece({r, 0, w - 2 * r, r}), piece({0, r, w, h - 2 * r}),
                    piece({r, h - r, w - 2 * r, r})});
    if (r > 0)
        layImagePieces(*pieces, host, host.createTextureFromImage(m_cut),
                       {piece({0, 0, r, r}), piece({w - r, 0, r, r}), piece({0, h - r, r, r}),
                        piece({w - r, h - r, r, r})});
    return pieces;
}
