#pragma once

#include "Expression.h"

#include <QFlags>
#include <QPointF>

struct CharacterStyle;

enum class EyeShape {
    Open,
    Smile,   // closed, curved up: a happy squint
    Squeeze, // tight chevrons of a laugh
    Shut,    // screwed shut while crying
    Heart,
};

struct EyeState {
    EyeShape shape = EyeShape::Open;
    qreal openness = 1.0;
    qreal innerLid = 1.0; // height of the upper lid near the nose, relative
    qreal outerLid = 1.0; // height of the upper lid at the outer corner, relative
    QPointF look;         // gaze offset of the iris in canvas units
    qreal pupil = 1.0;
};

struct BrowState {
    qreal raise = 0;     // negative lifts the whole brow
    qreal innerDrop = 0; // positive pulls the inner end down (anger), negative lifts it (worry)
};

struct MouthState {
    qreal width = 96;
    qreal smileLeft = 8; // lift of the corner, viewer's left
    qreal smileRight = 8;
    qreal open = 0;
    qreal round = 0; // 0 a wide mouth, 1 a round "o"
    qreal offsetX = 0;
};

enum class FaceMark {
    Blush = 0x1,
    StrongBlush = 0x2,
    JoyTears = 0x4,
    Tear = 0x8,
    Streams = 0x10,
    Hearts = 0x20,
    AngerMark = 0x40,
    ThoughtBubbles = 0x80,
    Sparkles = 0x100,
    SweatDrop = 0x200,
    ChinHand = 0x400,
};
Q_DECLARE_FLAGS(FaceMarks, FaceMark)
Q_DECLARE_OPERATORS_FOR_FLAGS(FaceMarks)

// The face of one expression of one character: eyes, brows, mouth and the marks around them.
// Left and right are as the viewer sees them.
struct ExpressionFace {
    EyeState leftEye;
    EyeState rightEye;
    BrowState leftBrow;
    BrowState rightBrow;
    MouthState mouth;
    FaceMarks marks;

    static ExpressionFace of(Expression expression, const CharacterStyle &style);
    // The mouth of one frame: 0 as the expression holds it, 1 half open, 2 open, 3 open and
    // rounded.
    MouthState mouthAt(int frame) const;
};
