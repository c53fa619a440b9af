#pragma once

#include "ui/WallClockItem.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>
#include <array>

// The glowing orb of the companion's live state: its tint says the state, it swells with the
// voice level (or breathes by itself while thinking), and five light blobs circle inside it,
// faster while thinking. Glows reach past its square `size`, which layout ignores.
class LiveOrb : public WallClockItem {
    Q_OBJECT
    QML_ELEMENT
    // The controller's live state, in its order: idle, listening, thinking, speaking.
    Q_PROPERTY(int liveState READ liveState WRITE setLiveState NOTIFY liveStateChanged)
    // The voice level, 0 for silence, larger when louder.
    Q_PROPERTY(double level READ level WRITE setLevel NOTIFY levelChanged)
    // The tint while speaking.
    Q_PROPERTY(QColor accent READ accent WRITE setAccent NOTIFY accentChanged)
    // The side of the square the orb takes in layout.
    Q_PROPERTY(double size READ side WRITE setSide NOTIFY sizeChanged)

public:
    enum class State { idle, listening, thinking, speaking };

    // Proportions of the orb's side.
    static constexpr double outerGlowSide = 1.55;
    static constexpr double outerGlowBlur = 0.28;
    static constexpr double innerGlowSide = 1.28;
    static constexpr double innerGlowBlur = 0.18;
    static constexpr double blobSide = 0.72;
    static constexpr double blobFade = 0.4;
    static constexpr double coreSide = 0.62;
    static constexpr double coreFade = 0.55;

    // Everything that moves, at one moment.
    struct Layers {
        QColor tint;
        double pulse;
        double blobSpeed; // radians a second
        double outerGlowScale;
        double innerGlowScale;
        double coreScale; // the rim's too
        double ringOpacity;
        double orbit;                 // the blobs' distance from the centre, in points
        std::array<QPointF, 5> blobs; // offsets from the centre, y down
    };
    // The orb of that side at `t` seconds of the wall clock (WallClockItem::now()).
    static Layers layers(State state, double level, const QColor &accent, double size, double t);

    explicit LiveOrb(QQuickItem *parent = nullptr);

    int liveState() const { return int(m_state); }
    void setLiveState(int state);
    double level() const { return m_level; }
    void setLevel(double level);
    QColor accent() const { return m_accent; }
    void setAccent(const QColor &accent);
    double side() const { return m_side; }
    void setSide(double side);

Q_SIGNALS:
    void liveStateChanged();
    void levelChanged();
    void accentChanged();
    void sizeChanged();

protected:
    double spill() const override;
    void paintSpilled(QPainter &painter, const QRectF &bounds) override;

private:
    State m_state = State::idle;
    double m_level = 0;
    QColor m_accent = Qt::white;
    double m_side = 44;
};
