#pragma once

#include <QChar>
#include <QList>

// The arithmetic of the mouth: targets from a loudness envelope, from a synthetic talking
// motion or from the letter being spoken, and the frame chooser with its hysteresis.
namespace LipSync {

// Seconds on a monotonic clock (the media clock of the lip sync and the live loop).
double mediaTime();

// The envelope value (60 a second) for the player's position, read 30 ms ahead; 0 past the
// end or for a position that is not a number.
float envelopeTarget(const QList<float> &envelope, double position);
// The talking motion drawn when there is no usable envelope.
double syntheticOpenness(double phase);

struct LetterShape {
    double open = 0;
    double width = 0;
};
LetterShape letterShape(QChar letter);

// Picks the mouth frame (0 closed, 1 half open, 2 open, 3 open and rounded) for an openness:
// it opens at 0.4 and stays open down to 0.34, half opens at 0.13 and stays so down to 0.08,
// every third of four openings (and every rounded one) is frame 3, and a change holds for at
// least 65 ms.
class FrameChooser {
public:
    // Whether the chooser looked at all (false while a change is held).
    bool update(bool speaking, double openness, bool rounded, double now);
    int frame() const { return m_frame; }
    void reset() { m_frame = 0; }

private:
    int target(bool speaking, double openness, bool rounded);

    int m_frame = 0;
    double m_holdUntil = 0;
    int m_syllables = 0;
};

} // namespace LipSync
