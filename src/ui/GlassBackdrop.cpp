#include "ui/GlassBackdrop.h"

#include "characters/PicturedItem.h"

#include <QCoreApplication>
#include <QPainter>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QtQml/qqml.h>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Changes closer together than this make one copy.
constexpr int settleMs = 1000;
// How long a copy that is due waits for a frame of the window's own.
constexpr int lateMs = 120;

} // namespace

GlassBackdrop::GlassBackdrop(QObject *parent)
    : QObject(parent) {
    m_settle.setSingleShot(true);
    connect(&m_settle, &QTimer::timeout, this, &GlassBackdrop::renew);
    m_late.setSingleShot(true);
    m_late.setInterval(lateMs);
    connect(&m_late, &QTimer::timeout, this, &GlassBackdrop::grabIfDue);
}

// The render thread posts a grab's result to it when the copy is drawn, so a grab still under
// way must outlive this object, and a finished one must outlive the signal that hands it over;
// deleting either at once leaves an event for an object that is gone.
GlassBackdrop::~GlassBackdrop() {
    if (!m_grab)
        return;
    QQuickItemGrabResult *pending = m_grab.data();
    auto *keep = new QSharedPointer<QQuickItemGrabResult>(std::exchange(m_grab, {}));
    QObject::connect(
        pending, &QQuickItemGrabResult::ready, qApp,
        [keep] { QTimer::singleShot(0, qApp, [keep] { delete keep; }); }, Qt::SingleShotConnection);
}

GlassBackdrop *GlassBackdrop::qmlAttachedProperties(QObject *object) {
    return new GlassBackdrop(object);
}

GlassBackdrop *GlassBackdrop::of(const QQuickItem *item) {
    for (QQuickItem *above = item->parentItem(); above; above = above->parentItem()) {
        auto *backdrop =
            qobject_cast<GlassBackdrop *>(qmlAttachedPropertiesObject<GlassBackdrop>(above, false));
        if (!backdrop || !backdrop->source())
            continue;
        const QQuickItem *source = backdrop->source();
        if (source != item && !source->isAncestorOf(item))
            return backdrop;
    }
    return nullptr;
}

void GlassBackdrop::setSource(QQuickItem *source) {
    if (source == m_source)
        return;
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    m_image = QImage();
    m_grabbed = QImage();
    if (source) {
        connect(source, &QQuickItem::widthChanged, this, &GlassBackdrop::refresh);
        connect(source, &QQuickItem::heightChanged, this, &GlassBackdrop::refresh);
    }
    Q_EMIT sourceChanged();
    refresh();
}

void GlassBackdrop::use() {
    ++m_users;
    refresh();
}

void GlassBackdrop::release() {
    m_users = std::max(0, m_users - 1);
}

void GlassBackdrop::setPainted(QQuickItem *painted) {
    if (painted == m_painted)
        return;
    m_painted = painted;
    Q_EMIT paintedChanged();
    repaint();
}

void GlassBackdrop::refresh() {
    if (m_users == 0 || !m_source)
        return;
    m_regrab = true;
    settle();
}

void GlassBackdrop::repaint() {
    if (m_users == 0 || !m_source)
        return;
    settle();
}

void GlassBackdrop::settle() {
    if (m_grab) {
        m_again = true;
        return;
    }
    if (m_due) // the copy about to be made shows this change too
        return;
    // The first copy is wanted at once; later ones gather the changes of a moment.
    if (!m_settle.isActive())
        m_settle.start(m_image.isNull() ? 0 : settleMs);
}

void GlassBackdrop::renew() {
    if (m_regrab)
        grabSoon();
    else
        compose();
}

// The copy is made in the next frame the window draws anyway, as a frame of its own would
// cost as much as the rest of the window's; where no frame comes soon, without one.
void GlassBackdrop::grabSoon() {
    m_due = true;
    QQuickWindow *window = m_source ? m_source->window() : nullptr;
    if (window != m_watched) {
        disconnect(m_frames);
        m_watched = window;
        if (window)
            m_frames =
                connect(window, &QQuickWindow::afterAnimating, this, &GlassBackdrop::grabIfDue);
    }
    m_late.start();
}

void GlassBackdrop::grabIfDue() {
    if (std::exchange(m_due, false))
        grab();
}

void GlassBackdrop::grab() {
    m_late.stop();
    if (!m_source || !m_source->window() || !m_source->isVisible() || m_source->width() < 1 ||
        m_source->height() < 1)
        return;
    const QSize target(int(std::ceil(m_source->width() / reduction)),
                       int(std::ceil(m_source->height() / reduction)));
    m_grab = m_source->grabToImage(target);
    m_regrab = !m_grab;
    if (m_grab)
        connect(m_grab.data(), &QQuickItemGrabResult::ready, this, &GlassBackdrop::takeGrab);
}

void GlassBackdrop::takeGrab() {
    const QImage image = m_grab->image();
    m_grab->disconnect(this);
    QTimer::singleShot(0, qApp, [done = std::exchange(m_grab, {})] {});
    if (!image.isNull())
        m_grabbed = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    compose();
    if (std::exchange(m_again, false))
        settle();
}

// The painted item from its pictures, with the source's last grab over it.
void GlassBackdrop::compose() {
    if (!m_source || m_source->width() <= 0)
        return;
    const QSize size(int(std::ceil(m_source->width() / reduction)),
                     int(std::ceil(m_source->height() / reduction)));
    QImage copy(size, QImage::Format_ARGB32_Premultiplied);
    copy.fill(Qt::transparent);
    const double pixelsPerPoint = size.width() / m_source->width();
    QPainter painter(&copy);
    const auto *pictured = dynamic_cast<const PicturedItem *>(m_painted.data());
    bool mapped = false;
    const QTransform placed = pictured ? m_painted->itemTransform(m_source, &mapped) : QTransform();
    if (mapped) {
        painter.scale(pixelsPerPoint, pixelsPerPoint);
        painter.setTransform(placed, true);
        pictured->paintPictures(painter);
        painter.resetTransform();
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), size), m_grabbed);
    painter.end();
    m_image = copy;
    m_pixelsPerPoint = pixelsPerPoint;
    Q_EMIT imageChanged();
}
