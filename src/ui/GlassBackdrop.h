#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QSharedPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class QQuickItemGrabResult;
class QQuickWindow;

// What the glass cards below an item frost: a small copy of `source` (the layers the cards float
// over) laid over `painted` (a PicturedItem beneath them, painted from its own pictures),
// attached to an ancestor of the cards as GlassBackdrop.source and GlassBackdrop.painted. The
// copy is made again only while a card uses it, at most once a second however often changes
// come: `source` is grabbed again after refresh() or a change of its size, in a frame the window
// draws anyway where one comes soon; `painted` is painted again after repaint(), without the
// scene graph, so that a stage that changes all the time costs no grabs.
class GlassBackdrop : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("GlassBackdrop is an attached property")
    QML_ATTACHED(GlassBackdrop)
    Q_PROPERTY(QQuickItem *source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QQuickItem *painted READ painted WRITE setPainted NOTIFY paintedChanged)

public:
    ~GlassBackdrop() override;
    explicit GlassBackdrop(QObject *parent = nullptr);
    static GlassBackdrop *qmlAttachedProperties(QObject *object);

    // The backdrop of the nearest ancestor of `item` whose source does not hold the item: a card
    // never frosts itself.
    static GlassBackdrop *of(const QQuickItem *item);

    QQuickItem *source() const { return m_source; }
    void setSource(QQuickItem *source);
    QQuickItem *painted() const { return m_painted; }
    void setPainted(QQuickItem *painted);

    // The copy, in pixels; `pixelsPerPoint` of the source's coordinates. Null until made.
    const QImage &image() const { return m_image; }
    double pixelsPerPoint() const { return m_pixelsPerPoint; }

    // A card starts and stops using the copy.
    void use();
    void release();

    // The source shows something else now.
    Q_INVOKABLE void refresh();
    // The painted item shows something else now.
    Q_INVOKABLE void repaint();

    // How much smaller than the source the copy is made.
    static constexpr double reduction = 6;

Q_SIGNALS:
    void sourceChanged();
    void paintedChanged();
    // A new copy was made.
    void imageChanged();

private:
    void grabSoon();
    void grabIfDue();
    void grab();
    void takeGrab();
    void settle();
    void renew();
    void compose();

    QPointer<QQuickItem> m_source;
    QPointer<QQuickItem> m_painted;
    QImage m_grabbed; // of the source, at the copy's size
    QImage m_image;
    double m_pixelsPerPoint = 1;
    int m_users = 0;
    bool m_again = false;  // a change came while a copy was being made
    bool m_due = false;    // a copy is to be made in the next frame
    bool m_regrab = false; // the source is to be grabbed again when the copy is next made
    QTimer m_settle;
    QTimer m_late;
    QPointer<QQuickWindow> m_watched;
    QMetaObject::Connection m_frames;
    QSharedPointer<QQuickItemGrabResult> m_grab;
};
