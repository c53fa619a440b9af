#pragma once

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The geometry of the seven-bar level meter: bar i is 2 × widths[i] wide and
// max(16 × level × shapes[i], 3) high, so a silent meter still shows seven short bars.
class VoiceBarsShape : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double level READ level WRITE setLevel NOTIFY levelChanged)
    Q_PROPERTY(QList<double> widths READ widths WRITE setWidths NOTIFY shapeChanged)
    Q_PROPERTY(QList<double> shapes READ shapes WRITE setShapes NOTIFY shapeChanged)
    Q_PROPERTY(QList<double> barWidths READ barWidths NOTIFY shapeChanged)
    Q_PROPERTY(QList<double> barHeights READ barHeights NOTIFY levelChanged)

public:
    static constexpr int barCount = 7;
    static constexpr double height = 16;
    static constexpr double minimumBarHeight = 3;

    using QObject::QObject;

    double level() const { return m_level; }
    void setLevel(double level);
    QList<double> widths() const { return m_widths; }
    // A list of any other length than seven is ignored: the meter always has seven bars.
    void setWidths(const QList<double> &widths);
    QList<double> shapes() const { return m_shapes; }
    void setShapes(const QList<double> &shapes);

    QList<double> barWidths() const;
    QList<double> barHeights() const;

Q_SIGNALS:
    void levelChanged();
    void shapeChanged();

private:
    double m_level = 0;
    QList<double> m_widths{0.7, 1.0, 1.3, 0.9, 1.2, 0.8, 0.6};
    QList<double> m_shapes{0.5, 0.8, 1.0, 0.7, 0.9, 0.6, 0.4};
};
