#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

// The companion's mood; its raw value is also the label shown for it.
enum class NaliaEmotion { confident, happy, flirty, curious, sassy, thoughtful, excited };

// "Confident", "Happy", "Playful" (for flirty), "Curious", "Sassy", "Thoughtful", "Excited".
QString rawValue(NaliaEmotion emotion);
std::optional<NaliaEmotion> naliaEmotionFromRaw(const QString &raw);
const QList<NaliaEmotion> &allNaliaEmotions();
// The fixed sRGB colour of the mood, fully opaque.
QColor accentColor(NaliaEmotion emotion);
