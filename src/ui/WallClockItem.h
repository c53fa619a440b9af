#pragma once

#include "ui/SpillPaintItem.h"

#include <QMetaObject>

// An indicator that is a pure function of the wall clock: it draws again for every frame its
// window shows while it is visible, and costs nothing while hidden or while its window is not
// drawn. Two of them on screen move in step.
class WallClockItem : public SpillPaintItem {
    Q_OBJECT

public:
    explicit WallClockItem(QQuickItem *parent = nullptr);

    // Seconds since 1 January 2001, 00:00 UTC: the phase of every indicator.
    static double now();

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    void follow(QQuickWindow *window);

    QMetaObject::Connection m_frames;
};
