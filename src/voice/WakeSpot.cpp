#include "voice/WakeSpot.h"

#include "voice/DecoderInput.h"

#include <algorithm>

namespace WakeSpot {

std::optional<int> speechStart(const std::vector<qint16> &audio, int frame) {
    constexpr qsizetype frameSamples = DecoderInput::frameSamples;
    const int frames = int(qsizetype(audio.size()) / frameSamples);
    std::optional<int> start;
    int quiet = 0;
    for (int at = std::min(frame, frames - 1); at >= 0 && quiet < pauseFrames; --at) {
        if (DecoderInput::levelOf(audio.data() + at * frameSamples, frameSamples) < speechLevel) {
            ++quiet;
            continue;
        }
        quiet = 0;
        start = at;
    }
    return start;
}

bool opensSpeech(const Detection &detection, const std::vector<qint16> &audio) {
    const std::optional<int> start = speechStart(audio, detection.lastFrame);
    if (!start)
        return true;
    const bool greeted = detection.phrase.contains(u' ');
    return detection.firstFrame <= *start + (greeted ? 0 : greetingFrames);
}

} // namespace WakeSpot
