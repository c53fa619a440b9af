#pragma once

#include <QDateTime>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// A burst of 70 confetti pieces flung out from just above the middle, falling and fading
// over 1.6 seconds from `start`. Every piece is a closed formula of its index and the time, so
// each burst looks the same but for its colours. Its clock runs only while the burst does.
// It ignores the pointer.
class ConfettiBurst : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QDateTime start READ start WRITE setStart NOTIFY startChanged)
    // The pieces take these colours in turn; with none, nothing is drawn.
    Q_PROPERTY(QVariantList colors READ colors WRITE setColors NOTIFY colorsChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)

public:
    static constexpr double duration = 1.6;
    static constexpr int pieceCount = 70;

    struct Piece {
        QPointF position;
        double angle;   // radians
        double opacity; // 0 to 1
        QRectF shape;   // around the position, before turning
        bool round;     // a disc in `shape`, else a strip with rounded corners
    };

    // Piece `index` at `t` seconds into a burst on a canvas of that size.
    static Piece piece(int index, double t, const QSizeF &canvas);

    explicit ConfettiBurst(QQuickItem *parent = nullptr);

    QDateTime start() const { return m_start; }
    void setStart(const QDateTime &start);
    QVariantList colors() const { return m_colors; }
    void setColors(const QVariantList &colors);
    bool running() const { return m_clock.isActive(); }

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void startChanged();
    void colorsChanged();
    void runningChanged();

private:
    double elapsed() const;
    void tick();

    QDateTime m_start;
    QVariantList m_colors;
    QTimer m_clock;
};
