#pragma once

// What listening needs to know of the companion's own speech: whether it is her turn, when she
// last stopped (the echo tail), whether the user wears headphones (barge-in), and a way to
// stop her when the user talks over her.
class SpeakingSide {
public:
    virtual ~SpeakingSide() = default;
    virtual bool isSpeaking() const = 0;
    virtual bool isPreparingVoice() const = 0;
    // Monotonic seconds, on the listener's clock.
    virtual double speechEndedAt() const = 0;
    virtual bool isWearingHeadphones() const = 0;
    virtual void stopSpeaking() = 0;
};
