/*
 * Feeds tables of sentences to NaliaTools::parseReminder and compares the seconds and the title it
 * returns. The tests hand their rows to expectParsed, where a row without seconds means the
 * sentence must give no request at all. The tables are split by rule: units, refusals, titles,
 * number words and sums of several units.
 */
#include "automation/NaliaTools.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char *text;
    std::optional<double> seconds; // nothing: no request
    // Rows for plain timers leave this out, because a request without a subject is titled "Timer".
    // It is not compared when seconds is empty.
    const char *title = "Timer";
};

void expectParsed(const QList<Case> &cases) {
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const auto request = NaliaTools::parseReminder(QString::fromUtf8(c.text));
        // A mismatch leaves expectParsed at once, so the later rows of that table do not run;
        // going on could read an empty optional below.
        ASSERT_EQ(request.has_value(), c.seconds.has_value());
        if (!request)
            continue;
        EXPECT_DOUBLE_EQ(request->seconds, *c.seconds);
        EXPECT_EQ(request->title.toStdString(), c.title);
    }
}

} // namespace

TEST(ParseReminder, TimersInEveryUnit) {
    expectParsed({
        {"set a timer for 5 minutes", 300},
        {"Set a TIMER for 2 hrs", 7200},
        {"timer for 1.5 min", 90},
        {"timer 30 secs", 30},
        {"timer for 1 second", 1},
        {"timer for 3 hours", 10800},
        {"timer for 10mins", 600},
        {"set an alarm for 45 seconds", 45},
        {"timer for a minute", 60},
        {"timer for ten seconds", 10},
        {"timer for three minutes", 180},
    });
}

// Half a second is refused while 1 second passes above, so the shortest accepted duration lies
// above 0.5 and is at most 1.
TEST(ParseReminder, NoRequestOrTooShort) {
    expectParsed({
        {"timer 0 seconds", std::nullopt},
        {"timer for 0.5 secs", std::nullopt},
        {"timer 45s", std::nullopt}, // a bare s is no unit
        {"what time is it", std::nullopt},
        {"wait 5 minutes", std::nullopt}, // no trigger word
        {"set a timer", std::nullopt},    // no duration
        {"", std::nullopt},
    });
}

// The subject may stand before or after the duration, and only its first letter is raised. When
// nothing is left between "to" and the duration, the title falls back to "Timer".
TEST(ParseReminder, RemindersTakeTheirSubjectAsTitle) {
    expectParsed({
        {"remind me to drink water in 2 hours", 7200, "Drink water"},
        {"remind me in 10 minutes to check the oven", 600, "Check the oven"},
        {"remind me in 5 minutes", 300, "Timer"},
        {"remind me in an hour to stretch", 3600, "Stretch"},
        {"remind me to in 10 minutes", 600, "Timer"},
        {"Remind me to call Mom after 15 minutes!", 900, "Call Mom"},
        {"remind me to water the plants 20 minutes", 1200, "Water the plants"},
        {"set a timer to remind me in 5 min", 300, "Timer"},
        {"Please REMIND me To Feed the cat in 1 hour.", 3600, "Feed the cat"},
    });
}

// The subject runs from the "to" that follows "remind", so a subject that holds "to" itself
// stays whole.
TEST(ParseReminder, SubjectHoldingToStaysWhole) {
    expectParsed({
        {"remind me to go to the store in 20 minutes", 1200, "Go to the store"},
        {"remind me to talk to Sam in 5 min", 300, "Talk to Sam"},
    });
}

// Number words are read whole: compound numbers, a half, and never the tail of another word.
TEST(ParseReminder, NumberWordsAreReadWhole) {
    // In the last row, matching the tail "one" of "someone" would wrongly give 60 seconds.
    expectParsed({
        {"timer for twenty-five minutes", 1500},
        {"timer for forty five seconds", 45},
        {"timer for twenty minutes", 1200},
        {"timer for fifteen minutes", 900},
        {"timer for seventeen minutes", 1020},
        {"timer for sixty seconds", 60},
        {"remind me in half an hour to leave", 1800, "Leave"},
        {"timer for half a minute", 30},
        {"timer for a hundred seconds", 100},
        {"timer for one hundred and twenty seconds", 120},
        {"remind me in twenty five minutes to stretch", 1500, "Stretch"},
        {"timer for zero minutes", std::nullopt},
        {"remind me to call someone minutes before", std::nullopt},
    });
}

TEST(ParseReminder, DurationsOfSeveralUnitsAddUp) {
    // Units add up from large to small: 1 hour 30 minutes is 3600 + 1800 = 5400, whether joined by
    // a blank, a comma or "and".
    expectParsed({
        {"timer for 1 hour 30 minutes", 5400},
        {"remind me to rest in 2 minutes and 30 seconds", 150, "Rest"},
        {"timer for an hour, ten minutes", 4200},
        // A second amount in the same or a larger unit is not part of the duration.
        {"timer for 5 minutes 10 minutes", 300},
    });
}
