#pragma once

#include <QEasingCurve>

// One number of a view that moves toward a target over time: by a damped spring (given by its
// response and damping fraction) or along an ease curve. Its value is a closed formula of the
// time since the move began, so a frame drawn at any moment knows where it is; a new move
// starts from the current value and, for a spring, the current velocity.
class MotionValue {
public:
    explicit MotionValue(double value = 0);

    void springTo(double target, double response, double damping, double now);
    void easeTo(double target, double duration, const QEasingCurve &curve, double now);
    void jumpTo(double value);

    double value(double now) const;
    double target() const { return m_target; }
    // Whether the value still changes at `now`.
    bool moving(double now) const;

    // The ease curves of the views: slow at both ends, and slow at the end only.
    static QEasingCurve easeInOut();
    static QEasingCurve easeOut();

private:
    enum class Kind { still, spring, ease };

    double velocity(double now) const;

    Kind m_kind = Kind::still;
    double m_start = 0; // the value when the move began
    double m_target = 0;
    double m_began = 0;
    // spring
    double m_startVelocity = 0;
    double m_omega = 0;
    double m_damping = 1;
    // ease
    double m_duration = 0;
    QEasingCurve m_curve;
};
