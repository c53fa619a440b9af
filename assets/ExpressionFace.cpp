/*
 * Works out a face in two steps: baseFace() gives the pose that all characters share, and of()
 * adapts it to the style's eyes and mouth. mouthAt() then derives each talking frame from that
 * adapted mouth, so an expression needs one mouth and not four. Eyes, brows and marks stay the
 * same across the frames.
 */
#include "ExpressionFace.h"

#include "CharacterStyle.h"

namespace {

ExpressionFace baseFace(Expression expression) {
    ExpressionFace f;
    switch (expression) {
    case Expression::Neutral:
        // Neutral is simply the default values of the structs, so changing those defaults changes
        // this face and every field the other cases leave alone.
        break;
    case Expression::Happy:
        f.leftEye.shape = f.rightEye.shape = EyeShape::Smile;
        f.leftBrow.raise = f.rightBrow.raise = -8;
        // Replaces the whole mouth: fields not named return to the struct's defaults, here round
        // and offsetX at 0. The names must follow their order in the struct.
        f.mouth = {.width = 116, .smileLeft = 22, .smileRight = 22, .open = 12};
        f.marks = FaceMark::Blush | FaceMark::Sparkles;
        break;
    case Expression::Laugh:
        f.leftEye.shape = f.rightEye.shape = EyeShape::Squeeze;
        f.leftBrow.raise = f.rightBrow.raise = -14;
        f.mouth = {.width = 132, .smileLeft = 24, .smileRight = 24, .open = 46};
        f.marks = FaceMark::Blush | FaceMark::JoyTears;
        break;
    case Expression::Angry:
        // The lid is low near the nose (0.3) and high outside (1.1), which slants the eyes into a
        // glare; the brows' inner ends drop to match.
        f.leftEye = f.rightEye = {
            .openness = 0.85, .innerLid = 0.3, .outerLid = 1.1, .look = {}, .pupil = 0.8};
        f.leftBrow.innerDrop = f.rightBrow.innerDrop = 20;
        f.leftBrow.raise = f.rightBrow.raise = 4;
        f.mouth = {.width = 86, .smileLeft = -14, .smileRight = -14, .open = 0};
        f.marks = FaceMark::AngerMark;
        break;
    case Expression::Wink:
        // One eye changes, the right one as the viewer sees it; the left keeps its open default.
        f.rightEye.shape = EyeShape::Smile;
        f.leftBrow.raise = -10;
        f.rightBrow.raise = 4;
        f.mouth = {.width = 100, .smileLeft = 6, .smileRight = 22, .offsetX = 6};
        f.marks = FaceMark::Sparkles;
        break;
    case Expression::Sad:
        // The reverse slant of Angry: the lid is high near the nose and low outside, and the gaze
        // drops by 5 units.
        f.leftEye =
            f.rightEye = {.openness = 0.9, .innerLid = 1.15, .outerLid = 0.55, .look = {0, 5}};
        f.leftBrow.innerDrop = f.rightBrow.innerDrop = -16;
        f.mouth = {.width = 78, .smileLeft = -11, .smileRight = -11};
        f.marks = FaceMark::Tear;
        break;
    case Expression::Cry:
        f.leftEye.shape = f.rightEye.shape = EyeShape::Shut;
        f.leftBrow.innerDrop = f.rightBrow.innerDrop = -22;
        f.leftBrow.raise = f.rightBrow.raise = -4;
        f.mouth = {.width = 104, .smileLeft = -16, .smileRight = -16, .open = 38};
        f.marks = FaceMark::Streams | FaceMark::Blush;
        break;
    case Expression::Surprised:
        f.leftEye = f.rightEye = {.openness = 1.35, .look = {}, .pupil = 0.7};
        f.leftBrow.raise = f.rightBrow.raise = -26;
        // The corners are level, not lowered, so it is round = 1 that keeps the extra grin in of()
        // away from this mouth.
        f.mouth = {.width = 58, .smileLeft = 0, .smileRight = 0, .open = 34, .round = 1};
        f.marks = FaceMark::SweatDrop;
        break;
    case Expression::Thinking:
        // Negative y is up, so both eyes look up and to the viewer's right. Setting just the gaze
        // keeps the default lids.
        f.leftEye.look = f.rightEye.look = {8, -8};
        f.leftBrow.raise = -16;
        f.rightBrow.raise = 4;
        f.rightBrow.innerDrop = 6;
        f.mouth = {.width = 62, .smileLeft = -4, .smileRight = 7, .offsetX = 18};
        f.marks = FaceMark::ThoughtBubbles | FaceMark::ChinHand;
        break;
    case Expression::Shy:
        f.leftEye = f.rightEye = {.openness = 0.82, .look = {-8, 6}};
        f.leftBrow.innerDrop = f.rightBrow.innerDrop = -9;
        f.mouth = {.width = 56, .smileLeft = 7, .smileRight = 7, .offsetX = -4};
        f.marks = FaceMark::StrongBlush | FaceMark::SweatDrop;
        break;
    case Expression::Love:
        f.leftEye.shape = f.rightEye.shape = EyeShape::Heart;
        f.leftBrow.raise = f.rightBrow.raise = -10;
        f.mouth = {.width = 112, .smileLeft = 24, .smileRight = 24, .open = 16};
        f.marks = FaceMark::Blush | FaceMark::Hearts;
        break;
    }
    return f;
}

} // namespace

ExpressionFace ExpressionFace::of(Expression expression, const CharacterStyle &style) {
    ExpressionFace f = baseFace(expression);
    for (EyeState *eye : {&f.leftEye, &f.rightEye})
        eye->openness *= style.eyeOpenness;
    f.mouth.width *= style.mouthScale;
    // Big grinners smile wider and show teeth even with the mouth at rest.
    if (f.mouth.smileLeft >= 0 && f.mouth.smileRight >= 0 && f.mouth.round == 0) {
        // Max's Happy mouth, with scale 1.3 and grin 1, goes from 116 to 173.42 wide, its corners
        // from 22 to 34 and its opening from 12 to 32. One lowered corner is enough to skip this,
        // as in Thinking (-4 and 7), and a grin of 0 changes nothing.
        f.mouth.smileLeft += 12 * style.grin;
        f.mouth.smileRight += 12 * style.grin;
        f.mouth.open += 20 * style.grin;
        f.mouth.width *= 1 + 0.15 * style.grin;
    }
    return f;
}

MouthState ExpressionFace::mouthAt(int frame) const {
    // The changes go to a copy and add to the resting mouth, so a face that is open at rest opens
    // further: from 20 the frames reach 38, 58 and 54.
    MouthState m = mouth;
    switch (frame) {
    case 1:
        m.open += 18;
        break;
    case 2:
        m.open += 38;
        m.width *= 1.04;
        break;
    case 3:
        m.open += 34;
        // Must read round before the next line sets it. A wide mouth narrows to form the "o" (96
        // becomes 63.36), but Surprised is round already and widens from 58 to 66.7, so the frame
        // still differs from rest.
        m.width *= m.round > 0 ? 1.15 : 0.66;
        m.round = 1;
        m.smileLeft *= 0.4;
        m.smileRight *= 0.4;
        break;
    // Frame 0 and any number outside 1 to 3 give the resting mouth.
    default:
        break;
    }
    return m;
}
