#pragma once

#include "core/NaliaEmotion.h"

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

// The character's face: one of eleven expressions the art can draw. A small value type so an
// expression reads like the enumeration it is (`FaceExpression::happy`) and still carries its
// raw name and emoji.
class FaceExpression {
public:
    // Declaration order is the order of every expression list (art, menus, prompt text).
    enum Case { neutral, happy, laugh, angry, wink, sad, cry, surprised, thinking, shy, love };

    constexpr FaceExpression(Case value)
        : m_value(value) {}

    constexpr Case value() const { return m_value; }

    // The case name, also the identity and the encoded form.
    QString rawValue() const;
    QString id() const { return rawValue(); }
    QString emoji() const;
    // How menus offer it: the emoji, two spaces and the capitalised name ("😮  Surprised").
    QString menuLabel() const;

    // The expression whose name is exactly `raw` (lower case, untrimmed); nothing otherwise.
    static std::optional<FaceExpression> fromRawValue(QStringView raw);
    static QList<FaceExpression> allCases();

    // The face a reply mood calls for when nothing else is shown. The mood comes as its raw
    // value ("Confident", "Happy", "Playful", "Curious", "Sassy", "Thoughtful", "Excited");
    // any other text gives the confident face.
    static FaceExpression moodFace(NaliaEmotion emotion);

    friend constexpr bool operator==(FaceExpression, FaceExpression) = default;

private:
    Case m_value;
};

inline size_t qHash(FaceExpression expression, size_t seed = 0) {
    return ::qHash(int(expression.value()), seed);
}
