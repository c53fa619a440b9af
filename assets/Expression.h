#pragma once

#include <QList>
#include <QString>

// The faces the stage can show, in the order every expression list uses.
enum class Expression {
    Neutral,
    Happy,
    Laugh,
    Angry,
    Wink,
    Sad,
    Cry,
    Surprised,
    Thinking,
    Shy,
    Love,
};

namespace Expressions {

QList<Expression> all();
// The lower-case name used in file names ("neutral", "happy", …).
QString name(Expression expression);
// The first part of an expression's frame names: "c2_close" for neutral, "c2_close_happy" else.
QString framePrefix(const QString &artPrefix, Expression expression);
// The number of mouth frames an expression has: 0 closed, 1 half open, 2 open, 3 rounded.
constexpr int kMouthFrames = 4;

} // namespace Expressions
