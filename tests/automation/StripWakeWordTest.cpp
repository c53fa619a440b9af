#include "automation/NaliaTools.h"

#include <gtest/gtest.h>

namespace {

const QStringList naliaPhrases = {"hello nalia", "okay nalia", "hey nalia", "hi nalia",
                                  "ok nalia",    "yo nalia",   "nalia"};

} // namespace

TEST(StripWakeWord, Table) {
    struct Case {
        QString message;
        QString cleaned;
        bool hadWake;
    };
    const QList<Case> cases = {
        {"Hey Nalia, what time is it?", "what time is it?", true},
        {"nalia: play music.", "play music", true},
        {"NALIA - open safari!", "open safari", true},
        {"Hey Nalia!", "Hey Nalia!", true},
        {QString::fromUtf8("Hey Nalia\u2026  \n"), QString::fromUtf8("\u2026"), true},
        {QString::fromUtf8("okay nalia \u2014 lights"), "lights", true},
        {"  hello nalia   ", "hello nalia", true},
        {"Hey Nalia,\tplay", "\tplay", true},
        {"What time is it, Nalia?", "What time is it, Nalia?", false},
        {"", "", false},
        // A name inside a longer word is no wake phrase.
        {"Nalias are great", "Nalias are great", false},
        {"hey nalias", "hey nalias", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        const NaliaTools::WakeStrip result = NaliaTools::stripWakeWord(c.message, naliaPhrases);
        EXPECT_EQ(result.cleaned, c.cleaned);
        EXPECT_EQ(result.hadWake, c.hadWake);
    }
}

TEST(DateTimeContext, LineForAMomentLocaleAndZone) {
    const QTimeZone london("Europe/London");
    const QDateTime evening(QDate(2026, 12, 14), QTime(21, 46, 30), london);
    EXPECT_EQ(NaliaTools::dateTimeContext(
                  evening, QLocale(QLocale::English, QLocale::UnitedKingdom), "Europe/London"),
              QString("Current local date and time: Monday, 14 December 2026, 9:46 PM "
                      "(Europe/London)."));
}

TEST(DateTimeContext, NowInTheSystemZone) {
    const QString line = NaliaTools::dateTimeContext();
    EXPECT_TRUE(line.startsWith("Current local date and time: ")) << line.toStdString();
    EXPECT_TRUE(line.endsWith(" (" + QString::fromUtf8(QTimeZone::systemTimeZoneId()) + ")."))
        << line.toStdString();
    EXPECT_TRUE(line.contains(QString::number(QDate::currentDate().year())));
}
