#include "voice/WakeSpot.h"

#include <gtest/gtest.h>

namespace {

constexpr int frameSamples = 160;

// Audio made of stretches, each a number of 10 ms frames at a steady level: loud (about -20
// dBFS) or quiet (about -66 dBFS).
std::vector<qint16> stretches(const QList<std::pair<bool, int>> &parts) {
    std::vector<qint16> audio;
    for (const auto &[loud, frames] : parts)
        for (int i = 0; i < frames * frameSamples; ++i)
            audio.push_back(qint16((i % 2 ? 1 : -1) * (loud ? 3277 : 16)));
    return audio;
}

} // namespace

TEST(WakeSpot, APhraseCountsWhenItOpensItsStretchOfSpeech) {
    // Quiet 0-49, speech 50-149, a short gap 150-159, speech 160-249, a pause 250-279,
    // speech 280-399.
    const std::vector<qint16> audio =
        stretches({{false, 50}, {true, 100}, {false, 10}, {true, 90}, {false, 30}, {true, 120}});
    struct Case {
        const char *what;
        WakeSpot::Detection detection;
        bool opens;
    };
    const QList<Case> cases = {
        {"a greeting and the name where speech begins", {"hey nalia", 40, 110}, true},
        {"a greeting and the name later in it", {"hey nalia", 60, 120}, false},
        {"the name after a greeting's time", {"nalia", 95, 140}, true},
        {"the name past a short gap", {"nalia(2)", 170, 220}, false},
        {"the name after a pause", {"nalia", 275, 330}, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WakeSpot::opensSpeech(c.detection, audio), c.opens) << c.what;
}

TEST(WakeSpot, SpeechTooQuietToPlaceDoesNotHideTheName) {
    const std::vector<qint16> audio = stretches({{false, 200}});
    EXPECT_FALSE(WakeSpot::speechStart(audio, 150).has_value());
    EXPECT_TRUE(WakeSpot::opensSpeech({"nalia", 120, 170}, audio));
}
