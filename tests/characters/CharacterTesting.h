#pragma once

#include "characters/FaceExpression.h"
#include "core/UserDefaults.h"
#include "platform/Preferences.h"
#include "support/QtPrinters.h"

#include <QDateTime>
#include <functional>
#include <ostream>

// Short names for the cases, for tables of expressions.
constexpr FaceExpression neutral = FaceExpression::neutral, happy = FaceExpression::happy,
                         laugh = FaceExpression::laugh, angry = FaceExpression::angry,
                         wink = FaceExpression::wink, sad = FaceExpression::sad,
                         cry = FaceExpression::cry, surprised = FaceExpression::surprised,
                         thinking = FaceExpression::thinking, shy = FaceExpression::shy,
                         love = FaceExpression::love;

inline const QString &idKey = UserDefaults::characterIDKey;
inline const QString &namesKey = UserDefaults::characterNamesKey;

inline Preferences &prefs() {
    return Preferences::standard();
}

// Forgets the stored character choice, so cases also start clean when run in one process.
inline void forgetStoredCharacter() {
    prefs().remove(idKey);
    prefs().remove(namesKey);
}

// Test time that moves only when told to, so expiry tests never sleep.
struct VirtualClock {
    QDateTime now = QDateTime(QDate(2026, 12, 14), QTime(21, 46), Qt::UTC);

    void advance(double seconds) { now = now.addMSecs(qRound64(seconds * 1000)); }
    std::function<QDateTime()> clock() {
        return [this] { return now; };
    }
};

inline void PrintTo(FaceExpression expression, std::ostream *out) {
    *out << expression.rawValue().toStdString();
}
