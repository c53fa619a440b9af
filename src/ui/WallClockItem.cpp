#include "ui/WallClockItem.h"

#include <QDateTime>
#include <QQuickWindow>

WallClockItem::WallClockItem(QQuickItem *parent)
    : SpillPaintItem(parent) {
}

double WallClockItem::now() {
    constexpr qint64 referenceDate = 978'307'200'000; // 2001-01-01T00:00:00Z in ms since 1970
    return double(QDateTime::currentMSecsSinceEpoch() - referenceDate) / 1000.0;
}

void WallClockItem::itemChange(ItemChange change, const ItemChangeData &data) {
    SpillPaintItem::itemChange(change, data);
    if (change == ItemSceneChange)
        follow(data.window);
    else if (change == ItemVisibleHasChanged)
        follow(window());
}

// Each frame shown asks for the next one, so the chain runs at the display's rate and stops
// when the window stops drawing.
void WallClockItem::follow(QQuickWindow *window) {
    disconnect(m_frames);
    if (window && isVisible()) {
        m_frames = connect(window, &QQuickWindow::frameSwapped, this, &WallClockItem::redraw);
        redraw();
    }
}
