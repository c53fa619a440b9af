/*
 * Plays a table of microphone levels through the listening rig while the speaker counts as
 * speaking, to pin down when the user's talk stops her. Every case gets a fresh rig, a lead-in at
 * her own level and then the user's levels one by one. It then checks how often she was stopped
 * and whether a request is open.
 */
#include "ListeningRig.h"

#include <gtest/gtest.h>

TEST(BargeIn, StopsHerOnlyForClearlyLouderSustainedTalkAfterHerFirstWords) {
    struct Case {
        const char *what;
        bool enabled;
        bool headphones;
        float herLevel;    // her voice as the microphone hears it
        double herFirst;   // seconds she speaks before the user talks
        QList<float> user; // the level of each tick while the user talks
        bool stopped;
    };
    const QList<float> tenLoud(10, -10.0f);
    const QList<float> nineLoud(9, -10.0f);
    QList<float> alternating;
    for (int tick = 0; tick < 40; ++tick)
        alternating.append(tick % 2 ? -10.0f : -40.0f);
    // Nine loud ticks, one quiet and nine loud: the count goes to nine, back to eight, and reaches
    // ten on the second tick of the last run. A count that started again at zero would end at nine
    // and not stop her.
    QList<float> almostTen = nineLoud;
    almostTen.append(-40.0f);
    almostTen.append(nineLoud);
    // Each refused case misses one condition narrowly. Twenty ticks last 0.67 s, so after 0.5 s of
    // her speech they end at 1.17 s, within the first 1.2 s; -22 dB is only 8 dB above an echo of
    // -30 dB.
    const QList<Case> cases = {
        {"ten loud ticks through speakers", true, false, -30, 1.5, tenLoud, true},
        {"nine loud ticks", true, false, -30, 1.5, nineLoud, false},
        {"a quiet tick counts one down", true, false, -30, 1.5, almostTen, true},
        {"claps", true, false, -30, 1.5, alternating, false},
        {"during her first 1.2 s", true, false, -30, 0.5, QList<float>(20, -10.0f), false},
        {"not above -12 dB through speakers", true, false, -60, 1.5, QList<float>(20, -13.0f),
         false},
        {"switched off", false, false, -30, 1.5, QList<float>(30, -5.0f), false},
        {"headphones: 10 dB above her echo", true, true, -40, 1.5, tenLoud, true},
        {"headphones: not above -28 dB", true, true, -50, 1.5, QList<float>(20, -29.0f), false},
        {"headphones: less than 10 dB above her echo", true, true, -30, 1.5,
         QList<float>(20, -22.0f), false},
    };
    for (const Case &c : cases) {
        ListeningRig rig;
        rig.listener.setBargeInEnabled(c.enabled);
        rig.speaker.headphones = c.headphones;
        rig.listener.startHandsFree(rig.send());
        rig.speaker.speaking = true;
        rig.run(c.herFirst, c.herLevel);
        for (const float level : c.user)
            rig.run(1.0 / 30, level);

        // The count has to be exactly one even where talk goes on after the stop, as in the case
        // with the quiet tick, where seven more ticks follow.
        EXPECT_EQ(rig.speaker.stops, c.stopped ? 1 : 0) << c.what;
        // An interruption opens a request at once, without the echo tail.
        EXPECT_EQ(rig.recognizer.lastIsOpen(), c.stopped) << c.what;
    }
}
