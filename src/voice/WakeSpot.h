#pragma once

#include <QString>
#include <optional>
#include <vector>

// Whether a phrase the keyphrase search spotted opens what was said. Words that sound a little
// like her name ("really", "everyone", "Amelia") fit it about as well as her name does, and most
// of them come in the middle of talk, while a wake phrase opens it: a greeting and the name begin
// where the speech begins, and the name alone at most a greeting's length after that.
namespace WakeSpot {

struct Detection {
    QString phrase;     // as spotted: "hey nalia(2)"
    int firstFrame = 0; // 10 ms frames from the start of the utterance's audio
    int lastFrame = 0;
};

// How long after the speech begins the name alone may begin, in frames: after a greeting.
inline constexpr int greetingFrames = 50;
// How long a quiet stretch parts two stretches of speech, in frames.
inline constexpr int pauseFrames = 20;
// Speech is louder than this (dBFS), as the listener hears a voice.
inline constexpr double speechLevel = -42.0;

// The first loud frame of the stretch of speech that holds `frame`: the first after the last
// pause before it. None when there is no loud frame up to it, as with a very quiet voice.
std::optional<int> speechStart(const std::vector<qint16> &audio, int frame);

// Whether the detection begins where its stretch of speech begins, or for the name alone, no
// later than a greeting after that. One that cannot be placed counts as opening it.
bool opensSpeech(const Detection &detection, const std::vector<qint16> &audio);

} // namespace WakeSpot
