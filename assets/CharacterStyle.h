#pragma once

#include "Expression.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QString>

enum class HairStyle { GlamCurls, LongWaves, Quiff, Coils, Buzz };
enum class Eyewear { None, Aviator, Round, Hexagon };
enum class Outfit { OffShoulderChains, WrapDressPearls, Bomber, HoodieHeadphones, TankTop };

// How an expression without a moving mouth is stored: its other mouth frames are byte copies of
// the closed one, or only the closed frame exists.
enum class StillMouth { CopiesOfClosed, ClosedOnly };

// Everything that makes one character look like itself: colours, shapes and accessories.
struct CharacterStyle {
    QString artPrefix;
    QString name;
    QColor color1;
    QColor color2;

    QColor skin;
    QColor skinShade;
    QColor skinLight;
    QColor hair;
    QColor hairLight;
    QColor iris;
    QColor lips;

    HairStyle hairStyle = HairStyle::Quiff;
    Eyewear eyewear = Eyewear::None;
    Outfit outfit = Outfit::Bomber;

    bool feminine = false;
    bool beard = false;
    bool stubble = false;
    bool freckles = false;

    qreal cheekHalfWidth = 160;
    qreal jawHalfWidth = 112;
    qreal chinHalfWidth = 38;
    qreal neckHalfWidth = 62;
    qreal shoulderHalfWidth = 310;
    qreal shoulderLift = 0; // raises the shoulders: a short, thick neck
    qreal browWeight = 1.0;
    qreal eyeOpenness = 1.0;
    qreal mouthScale = 1.0;
    qreal grin = 0; // extra smile and teeth for the big grinners

    // Expressions drawn with a mouth that does not move while talking.
    QMap<Expression, StillMouth> stillMouths;

    // The five characters, by art set.
    static QList<CharacterStyle> all();
};
