#pragma once

#include "characters/StageMark.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QSizeF>

class GlowSprites;
class QImage;
class QPainter;
struct SparkleParticle;
struct StageScene;

// The stage's lights: the aura behind the character (a glow that swells with the voice, two
// counter-rotating rings while thinking, a ring that grows with a loud voice, a glow rising
// from the floor while listening or thinking), the rising sparkle field that keeps the face
// clear, and the jewellery glints on the default character's picture.
namespace StageEffects {

inline const QColor listeningBlue = QColor::fromRgbF(0.4f, 0.86f, 1.0f);
inline const QColor sparkleGold = QColor::fromRgbF(1.0f, 0.95f, 0.82f);
inline const QColor glintGold = QColor::fromRgbF(1.0f, 0.97f, 0.85f);

// The aura's centre in unit coordinates of the stage: it follows the figure sideways.
QPointF auraCentre(const StageScene &scene);

// Where sparkle `particle` is at clock t on a stage of `size`: it rises and re-enters at the
// bottom, its height wrapping into [0, H) whatever the clock.
QPointF sparkleCentre(const SparkleParticle &particle, QSizeF size, double t);

// Whether the aura changes with the clock (its rings and floor pulse), not only with the
// level and the mood.
bool auraMoves(const StageScene &scene);

// Over the stage (0, 0, size) at clock t.
void paintAura(QPainter &painter, QSizeF size, const StageScene &scene, double t,
               GlowSprites &sprites);
// The sparkle field over the stage (0, 0, size) at clock t, the face kept clear.
QList<StageMark> sparkles(QSizeF size, const StageScene &scene, double t);
// The glints over the portrait's frame (0, 0, size).
QList<StageMark> glints(QSizeF size, double t);
// Draws sparkles or glints: their light adds to what is below.
void paintLights(QPainter &painter, const QList<StageMark> &marks, GlowSprites &sprites);
// Draws one of them with a painter that adds (CompositionMode_Plus); `dot` is the picture of a
// glow dot (GlowSprites::glowDot of its colour), unused for other shapes.
void paintLight(QPainter &painter, const StageMark &mark, const QImage &dot);

} // namespace StageEffects
