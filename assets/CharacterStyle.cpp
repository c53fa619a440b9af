/*
 * Defines the cast as plain data. Each builder starts from the defaults of CharacterStyle and sets
 * what differs, so a field it leaves out keeps its default. The painters read the colours, shapes
 * and accessories, artPrefix ties a character to its files, and stillMouths decides which mouth
 * frames ArtGenerator stores. all() gathers the results in a fixed order.
 */
#include "CharacterStyle.h"

namespace {

CharacterStyle glamorousNalia() {
    CharacterStyle s;
    // Starts every file name of this set, so changing it makes the generator write a new set and
    // leaves the old files behind.
    s.artPrefix = "c1";
    s.name = "Nalia";
    s.color1 = QColor("#7A1E2C");
    s.color2 = QColor("#FF7F6B");
    s.skin = QColor("#C8875C");
    s.skinShade = QColor("#9A5E3C");
    s.skinLight = QColor("#E6AE84");
    s.hair = QColor("#2B1512");
    s.hairLight = QColor("#7A4330");
    s.iris = QColor("#5A3418");
    s.lips = QColor("#B3243C");
    s.hairStyle = HairStyle::GlamCurls;
    // Aviator lenses are tinted with color1 and color2, so changing this character's theme colours
    // also recolours her glasses.
    s.eyewear = Eyewear::Aviator;
    s.outfit = Outfit::OffShoulderChains;
    s.feminine = true;
    s.cheekHalfWidth = 152;
    s.jawHalfWidth = 104;
    s.chinHalfWidth = 32;
    s.neckHalfWidth = 52;
    s.shoulderHalfWidth = 285;
    s.browWeight = 0.85;
    // Frames 1 to 3 of Cry repeat the bytes of frame 0, while Love keeps just c1_close_love_0.png.
    // An expression missing from the map gets four drawn frames.
    s.stillMouths = {{Expression::Cry, StillMouth::CopiesOfClosed},
                     {Expression::Love, StillMouth::ClosedOnly}};
    return s;
}

CharacterStyle elegantBella() {
    CharacterStyle s;
    // ArtGenerator looks for exactly this prefix to draw the legacy wide frames. With another
    // value here it would find no style and write none of them, without an error.
    s.artPrefix = "nalia";
    s.name = "Bella";
    s.color1 = QColor("#3A1C71");
    s.color2 = QColor("#D76D77");
    s.skin = QColor("#F3CBAA");
    s.skinShade = QColor("#D9A07E");
    s.skinLight = QColor("#FFE3CC");
    s.hair = QColor("#6E2E1A");
    s.hairLight = QColor("#C0683E");
    s.iris = QColor("#3E7A4E");
    s.lips = QColor("#C94F64");
    // No eyewear is set, so the default None stands and EyewearPainter draws nothing.
    s.hairStyle = HairStyle::LongWaves;
    s.outfit = Outfit::WrapDressPearls;
    s.feminine = true;
    s.cheekHalfWidth = 150;
    s.jawHalfWidth = 106;
    s.chinHalfWidth = 34;
    s.neckHalfWidth = 50;
    s.shoulderHalfWidth = 280;
    s.browWeight = 0.8;
    s.stillMouths = {{Expression::Thinking, StillMouth::CopiesOfClosed},
                     {Expression::Shy, StillMouth::ClosedOnly}};
    return s;
}

CharacterStyle cheekyLeo() {
    CharacterStyle s;
    s.artPrefix = "c2";
    s.name = "Leo";
    s.color1 = QColor("#0B3D5C");
    s.color2 = QColor("#1FB7B2");
    s.skin = QColor("#EDC29C");
    s.skinShade = QColor("#C99169");
    s.skinLight = QColor("#FFDDBE");
    s.hair = QColor("#8A5526");
    s.hairLight = QColor("#D9A55E");
    s.iris = QColor("#6B4A22");
    s.lips = QColor("#C9836E");
    s.hairStyle = HairStyle::Quiff;
    s.eyewear = Eyewear::Round;
    s.outfit = Outfit::Bomber;
    // The one style with freckles; for the others paintFreckles() returns at once.
    s.freckles = true;
    s.cheekHalfWidth = 158;
    s.jawHalfWidth = 116;
    s.chinHalfWidth = 42;
    s.neckHalfWidth = 64;
    s.shoulderHalfWidth = 315;
    s.browWeight = 1.0;
    // Laugh already holds its mouth open by 46 units in frame 0, so the "closed" frame that gets
    // copied shows an open mouth.
    s.stillMouths = {{Expression::Laugh, StillMouth::CopiesOfClosed},
                     {Expression::Wink, StillMouth::ClosedOnly}};
    return s;
}

CharacterStyle coolZane() {
    CharacterStyle s;
    s.artPrefix = "c3";
    s.name = "Zane";
    s.color1 = QColor("#1A1446");
    s.color2 = QColor("#4C5BD4");
    s.skin = QColor("#7A4A30");
    s.skinShade = QColor("#55311F");
    s.skinLight = QColor("#9C6848");
    s.hair = QColor("#17110F");
    s.hairLight = QColor("#4A3A34");
    s.iris = QColor("#2A1A10");
    s.lips = QColor("#6A3A2C");
    s.hairStyle = HairStyle::Coils;
    s.eyewear = Eyewear::Hexagon;
    s.outfit = Outfit::HoodieHeadphones;
    s.beard = true;
    s.cheekHalfWidth = 160;
    s.jawHalfWidth = 120;
    s.chinHalfWidth = 44;
    s.neckHalfWidth = 66;
    s.shoulderHalfWidth = 325;
    s.browWeight = 1.1;
    // Multiplies the openness of each expression, so Surprised comes to 1.35 × 0.78 = 1.053 and
    // still reads as wide open.
    s.eyeOpenness = 0.78; // relaxed, half-lidded
    s.stillMouths = {{Expression::Surprised, StillMouth::CopiesOfClosed},
                     {Expression::Sad, StillMouth::ClosedOnly}};
    return s;
}

CharacterStyle hypeMax() {
    CharacterStyle s;
    s.artPrefix = "c4";
    s.name = "Max";
    s.color1 = QColor("#7A2E05");
    s.color2 = QColor("#FF9A2E");
    s.skin = QColor("#D39A6A");
    s.skinShade = QColor("#A86E45");
    s.skinLight = QColor("#F0BE8E");
    s.hair = QColor("#3A2214");
    s.hairLight = QColor("#6A4430");
    s.iris = QColor("#3D6FA8");
    s.lips = QColor("#B06A50");
    s.hairStyle = HairStyle::Buzz;
    s.outfit = Outfit::TankTop;
    s.stubble = true;
    s.cheekHalfWidth = 172;
    s.jawHalfWidth = 142;
    s.chinHalfWidth = 62;
    s.neckHalfWidth = 100;
    s.shoulderHalfWidth = 400;
    s.shoulderLift = 36;
    s.browWeight = 1.35;
    // With both values the neutral mouth grows from 96 to 96 × 1.3 × 1.15 = 143.52 units wide, its
    // corners rise from 8 to 20, and it rests open by 20. Angry has lowered corners and takes just
    // the scale: 86 × 1.3 = 111.8.
    s.mouthScale = 1.3;
    s.grin = 1.0;
    s.stillMouths = {{Expression::Angry, StillMouth::CopiesOfClosed},
                     {Expression::Shy, StillMouth::ClosedOnly}};
    return s;
}

} // namespace

// Builds new values on every call, so changing a returned style affects no other caller. The order
// also sets the rows of the contact sheet.
QList<CharacterStyle> CharacterStyle::all() {
    return {glamorousNalia(), elegantBella(), cheekyLeo(), coolZane(), hypeMax()};
}
