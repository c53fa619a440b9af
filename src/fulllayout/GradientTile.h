#pragma once

#include <QColor>
#include <QList>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// A rounded tile filled with a diagonal gradient (top-leading to bottom-trailing) of its
// colours, optionally with the two soft colour blobs of a stage theme's swatch: one left of and
// above the centre, one right of and below it. Painted again only when a property or the size
// changes.
class GradientTile : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY appearanceChanged)
    Q_PROPERTY(QList<QColor> colors READ colors WRITE setColors NOTIFY appearanceChanged)
    // Blobs left transparent are not drawn.
    Q_PROPERTY(QColor blobA READ blobA WRITE setBlobA NOTIFY appearanceChanged)
    Q_PROPERTY(QColor blobB READ blobB WRITE setBlobB NOTIFY appearanceChanged)

public:
    explicit GradientTile(QQuickItem *parent = nullptr);

    double radius() const { return m_radius; }
    void setRadius(double radius);
    QList<QColor> colors() const { return m_colors; }
    void setColors(const QList<QColor> &colors);
    QColor blobA() const { return m_blobA; }
    void setBlobA(const QColor &color);
    QColor blobB() const { return m_blobB; }
    void setBlobB(const QColor &color);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void appearanceChanged();

private:
    template <typename T>
    void change(T &member, const T &value);

    double m_radius = 10;
    QList<QColor> m_colors;
    QColor m_blobA = Qt::transparent;
    QColor m_blobB = Qt::transparent;
};
