/*
 * Keeps only the description of the current move and works out the number from it whenever it is
 * asked. Starting a move first evaluates the old one at the same moment, so replacing a move
 * halfway causes no jump. Times are seconds on whatever clock the caller uses, and one value must
 * be given the same clock throughout.
 */
#include "characters/MotionValue.h"

#include <QPointF>
#include <cmath>
#include <numbers>

namespace {

// A spring counts as at rest once its swing has shrunk to this fraction of where it began.
constexpr double restingFraction = 1e-3;

} // namespace

MotionValue::MotionValue(double value)
    : m_start(value)
    , m_target(value) {
}

void MotionValue::springTo(double target, double response, double damping, double now) {
    // Position and speed must both be read before any field changes, as they are computed from the
    // old move.
    const double from = value(now);
    const double speed = velocity(now);
    m_kind = Kind::spring;
    m_start = from;
    m_startVelocity = speed;
    m_target = target;
    m_began = now;
    // The response is the period of the undamped swing: 0.5 s gives about 12.6 radians a second.
    // The lower bound avoids dividing by zero.
    m_omega = 2 * std::numbers::pi / std::max(response, 1e-3);
    // Above 1 the square root in value() would have no real result; at 0 the swing would never die
    // down.
    m_damping = std::clamp(damping, 0.01, 1.0);
}

void MotionValue::easeTo(double target, double duration, const QEasingCurve &curve, double now) {
    m_start = value(now);
    m_kind = duration > 0 ? Kind::ease : Kind::still;
    m_target = target;
    m_began = now;
    m_duration = duration;
    m_curve = curve;
    // Without a duration the move is over at once, and a still value reads m_start.
    if (m_kind == Kind::still)
        m_start = target;
}

void MotionValue::jumpTo(double value) {
    m_kind = Kind::still;
    m_start = value;
    m_target = value;
}

double MotionValue::value(double now) const {
    // A time before the move began counts as its beginning.
    const double elapsed = std::max(0.0, now - m_began);
    switch (m_kind) {
    case Kind::still:
        return m_start;
    case Kind::ease:
        if (elapsed >= m_duration)
            return m_target;
        return m_start + (m_target - m_start) * m_curve.valueForProgress(elapsed / m_duration);
    case Kind::spring: {
        const double offset = m_start - m_target;
        const double decay = std::exp(-m_damping * m_omega * elapsed);
        // At full damping the frequency below would be 0 and the division by it fail, so this case
        // has its own formula.
        if (m_damping >= 1) {
            return m_target + (offset + (m_startVelocity + m_omega * offset) * elapsed) * decay;
        }
        const double damped = m_omega * std::sqrt(1 - m_damping * m_damping);
        // Chosen so that the curve leaves the start with exactly m_startVelocity.
        const double sine = (m_startVelocity + m_damping * m_omega * offset) / damped;
        return m_target +
               decay * (offset * std::cos(damped * elapsed) + sine * std::sin(damped * elapsed));
    }
    }
    return m_target;
}

double MotionValue::velocity(double now) const {
    if (m_kind == Kind::still)
        return 0;
    // The slope over the next 0.1 ms serves springs and ease curves alike.
    constexpr double step = 1e-4;
    return (value(now + step) - value(now)) / step;
}

bool MotionValue::moving(double now) const {
    const double elapsed = now - m_began;
    switch (m_kind) {
    case Kind::still:
        return false;
    case Kind::ease:
        return elapsed < m_duration;
    case Kind::spring: {
        const double swing = std::abs(m_start - m_target) + std::abs(m_startVelocity) / m_omega;
        // Small swings are measured against 1, not against themselves: a swing of 0.2 rests at
        // 0.001, one of 16 at 0.016. With response 0.3 and damping 0.5 a swing of 1 takes about
        // 0.66 s.
        return swing * std::exp(-m_damping * m_omega * std::max(0.0, elapsed)) >
               restingFraction * std::max(1.0, swing);
    }
    }
    return false;
}

QEasingCurve MotionValue::easeInOut() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

QEasingCurve MotionValue::easeOut() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}
