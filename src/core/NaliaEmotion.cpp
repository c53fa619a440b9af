/*
 * Ties each mood to its text and its colour. The two switches lead from a mood outward, while the
 * way back from text searches the list of all moods. A new mood therefore needs a case in both
 * switches and an entry in the list.
 */
#include "core/NaliaEmotion.h"

#include "core/RawValue.h"

QString rawValue(NaliaEmotion emotion) {
    switch (emotion) {
    case NaliaEmotion::confident:
        return QStringLiteral("Confident");
    case NaliaEmotion::happy:
        return QStringLiteral("Happy");
    case NaliaEmotion::flirty:
        // The one text that differs from its enumerator, so "Flirty" is not a raw value.
        return QStringLiteral("Playful");
    case NaliaEmotion::curious:
        return QStringLiteral("Curious");
    case NaliaEmotion::sassy:
        return QStringLiteral("Sassy");
    case NaliaEmotion::thoughtful:
        return QStringLiteral("Thoughtful");
    case NaliaEmotion::excited:
        return QStringLiteral("Excited");
    }
    // Holds as long as each enumerator returns above. With no default case, the compiler can warn
    // about a mood that was left out.
    Q_UNREACHABLE();
}

std::optional<NaliaEmotion> naliaEmotionFromRaw(const QString &raw) {
    return enumFromRaw(allNaliaEmotions(), raw);
}

const QList<NaliaEmotion> &allNaliaEmotions() {
    // Built on the first call and shared afterwards, so callers may keep the reference.
    static const QList<NaliaEmotion> all = {
        NaliaEmotion::confident, NaliaEmotion::happy, NaliaEmotion::flirty,
        NaliaEmotion::curious,   NaliaEmotion::sassy, NaliaEmotion::thoughtful,
        NaliaEmotion::excited,
    };
    return all;
}

QColor accentColor(NaliaEmotion emotion) {
    // Channels run from 0 to 1, so 0.2 is 51 of 255; alpha is left at its default of 1.
    switch (emotion) {
    case NaliaEmotion::confident:
        return QColor::fromRgbF(1.0f, 0.82f, 0.35f);
    case NaliaEmotion::happy:
        return QColor::fromRgbF(1.0f, 0.58f, 0.68f);
    case NaliaEmotion::flirty:
        return QColor::fromRgbF(0.98f, 0.36f, 0.62f);
    case NaliaEmotion::curious:
        return QColor::fromRgbF(0.4f, 0.88f, 0.78f);
    case NaliaEmotion::sassy:
        return QColor::fromRgbF(1.0f, 0.42f, 0.22f);
    case NaliaEmotion::thoughtful:
        return QColor::fromRgbF(0.72f, 0.6f, 1.0f);
    case NaliaEmotion::excited:
        return QColor::fromRgbF(0.2f, 0.95f, 0.52f);
    }
    Q_UNREACHABLE();
}
