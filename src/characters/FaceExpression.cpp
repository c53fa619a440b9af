/*
 * Turns expressions into names, emoji and menu labels, and names or moods into expressions, using
 * two constant tables. Going from an expression indexes the first table directly, while going from
 * a name or mood scans for a match and ends in nothing or in neutral.
 */
#include "characters/FaceExpression.h"

#include <array>

namespace {

struct ExpressionRow {
    FaceExpression::Case value;
    const char16_t *name;
    const char16_t *emoji;
};

// Rows must stand in the order of FaceExpression::Case, because rawValue() and emoji() use the
// value as an index: laugh is 2, so it takes the third row. A case added without its row in the
// same place would read a wrong name or run past the end.
constexpr std::array<ExpressionRow, 11> rows = {{
    {FaceExpression::neutral, u"neutral", u"\U0001F642"},
    {FaceExpression::happy, u"happy", u"\U0001F60A"},
    {FaceExpression::laugh, u"laugh", u"\U0001F602"},
    {FaceExpression::angry, u"angry", u"\U0001F620"},
    {FaceExpression::wink, u"wink", u"\U0001F609"},
    {FaceExpression::sad, u"sad", u"\U0001F622"},
    {FaceExpression::cry, u"cry", u"\U0001F62D"},
    {FaceExpression::surprised, u"surprised", u"\U0001F62E"},
    {FaceExpression::thinking, u"thinking", u"\U0001F914"},
    {FaceExpression::shy, u"shy", u"\U0001F633"},
    {FaceExpression::love, u"love", u"\U0001F60D"},
}};

struct MoodRow {
    NaliaEmotion emotion;
    FaceExpression::Case face;
};

// Matched by value, so the order here is free; flirty and sassy share wink.
constexpr std::array<MoodRow, 7> moodFaces = {{
    {NaliaEmotion::confident, FaceExpression::neutral},
    {NaliaEmotion::happy, FaceExpression::happy},
    {NaliaEmotion::flirty, FaceExpression::wink},
    {NaliaEmotion::curious, FaceExpression::thinking},
    {NaliaEmotion::sassy, FaceExpression::wink},
    {NaliaEmotion::thoughtful, FaceExpression::thinking},
    {NaliaEmotion::excited, FaceExpression::laugh},
}};

} // namespace

QString FaceExpression::rawValue() const {
    return QString::fromUtf16(rows[m_value].name);
}

QString FaceExpression::emoji() const {
    return QString::fromUtf16(rows[m_value].emoji);
}

QString FaceExpression::menuLabel() const {
    QString name = rawValue();
    // Needs a non-empty name, which every row has; "shy" becomes "Shy".
    name[0] = name.at(0).toUpper();
    return emoji() + QStringLiteral("  ") + name;
}

std::optional<FaceExpression> FaceExpression::fromRawValue(QStringView raw) {
    for (const ExpressionRow &row : rows) {
        if (raw == QStringView(row.name))
            return FaceExpression(row.value);
    }
    return std::nullopt;
}

QList<FaceExpression> FaceExpression::allCases() {
    QList<FaceExpression> cases;
    for (const ExpressionRow &row : rows)
        cases.append(row.value);
    return cases;
}

FaceExpression FaceExpression::moodFace(NaliaEmotion emotion) {
    for (const MoodRow &row : moodFaces) {
        if (emotion == row.emotion)
            return row.face;
    }
    return neutral;
}
