#pragma once

#include "ui/WallClockItem.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

// Three dots bouncing in a wave from the first to the last: a reply is on its way. The row
// keeps its height of 28 points whatever the bounce.
class TypingDots : public WallClockItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    static constexpr int count = 3;
    static constexpr double spacing = 5;
    static constexpr double rowHeight = 28;

    // One dot at one moment.
    struct Dot {
        double opacity; // of the colour
        double side;    // of its square frame, 7 to 9 points
        double scale;   // about its centre
        double lift;    // upwards, in points
    };
    // Dot `index` at `t` seconds of the wall clock (WallClockItem::now()).
    static Dot dot(int index, double t);

    explicit TypingDots(QQuickItem *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);

Q_SIGNALS:
    void colorChanged();

protected:
    double spill() const override { return 0; }
    void paintSpilled(QPainter &painter, const QRectF &bounds) override;

private:
    QColor m_color = Qt::white;
};
