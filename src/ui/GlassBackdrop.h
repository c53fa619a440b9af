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
// over), attached to an ancestor of the cards as GlassBackdrop.source. The copy is made again
// only while a card uses it, and only after refresh() or a change of the source's size, at most
// once a second however often those come, in a frame the window draws anyway where one comes
// soon.
class GlassBackdrop : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("GlassBackdrop is an attached property")
    QML_ATTACHED(GlassBackdrop)
    Q_PROPERTY(QQuickItem *source READ source WRITE setSource NOTIFY sourceChanged)

public:
    ~GlassBackdrop() override;
    explicit GlassBackdrop(QObject *parent = nullptr);
    static GlassBackdrop *qmlAttachedProperties(QObject *object);

    // The backdrop of the nearest ancestor of `item` whose source does not hold the item: a card
    // never frosts itself.
    static GlassBackdrop *of(const QQuickItem *item);

    QQuickItem *source() const { return m_source; }
    void setSource(QQuickItem *source);

    // The copy, in pixels; `pixelsPerPoint` of the source's coordinates. Null until made.
    const QImage &image() const { return m_image; }
    double pixelsPerPoint() const { return m_pixelsPerPoint; }

    // A card starts and stops using the copy.
    void use();
    void release();

    // The source shows something else now.
    Q_INVOKABLE void refresh();

    // How much smaller than the source the copy is made.
    static constexpr double reduction = 6;

Q_SIGNALS:
    void sourceChanged();
    // A new copy was made.
    void imageChanged();

private:
    void grabSoon();
    void grabIfDue();
    void grab();
    void takeGrab();

    QPointer<QQuickItem> m_source;
    QImage m_image;
    double m_pixelsPerPoint = 1;
    int m_users = 0;
    bool m_again = false; // a change came while a copy was being made
    bool m_due = false;   // a copy is to be made in the next frame
    QTimer m_settle;
    QTimer m_late;
    QPointer<QQuickWindow> m_watched;
    QMetaObject::Connection m_frames;
    QSharedPointer<QQuickItemGrabResult> m_grab;
};
