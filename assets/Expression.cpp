/*
 * Lists the expressions and turns them into the names that art files are built from. The writer
 * and the contact sheet both use framePrefix(), so they agree on every path.
 */
#include "Expression.h"

namespace Expressions {

// Kept by hand: an expression added to the enum but not here gets no portraits and no column.
QList<Expression> all() {
    return {Expression::Neutral,  Expression::Happy, Expression::Laugh, Expression::Angry,
            Expression::Wink,     Expression::Sad,   Expression::Cry,   Expression::Surprised,
            Expression::Thinking, Expression::Shy,   Expression::Love};
}

QString name(Expression expression) {
    switch (expression) {
    case Expression::Neutral:
        return QStringLiteral("neutral");
    case Expression::Happy:
        return QStringLiteral("happy");
    case Expression::Laugh:
        return QStringLiteral("laugh");
    case Expression::Angry:
        return QStringLiteral("angry");
    case Expression::Wink:
        return QStringLiteral("wink");
    case Expression::Sad:
        return QStringLiteral("sad");
    case Expression::Cry:
        return QStringLiteral("cry");
    case Expression::Surprised:
        return QStringLiteral("surprised");
    case Expression::Thinking:
        return QStringLiteral("thinking");
    case Expression::Shy:
        return QStringLiteral("shy");
    case Expression::Love:
        return QStringLiteral("love");
    }
    // Reached just for a value outside the enum. Leaving out a default case lets compilers warn
    // about a forgotten expression.
    return {};
}

// Neutral adds no name, so its files start with "c1_close" and not "c1_close_neutral".
QString framePrefix(const QString &artPrefix, Expression expression) {
    if (expression == Expression::Neutral)
        return artPrefix + QStringLiteral("_close");
    return artPrefix + QStringLiteral("_close_") + name(expression);
}

} // namespace Expressions
