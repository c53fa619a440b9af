/*
 * Tests two text helpers of NaliaTools: stripWakeWord, which removes a leading call by name and
 * reports whether there was one, and dateTimeContext, which words a moment as one English
 * sentence. The wake tests compare both fields of the result, since the text can stay unchanged
 * although a call was found.
 */
#include "automation/NaliaTools.h"
#include "characters/CharacterStore.h"

#include <QTimeZone>
#include <gtest/gtest.h>

// The call counts only at the start of the message. After it goes the separator, and a closing
// full stop or exclamation mark goes too, while a question mark stays. When nothing would remain,
// as with "Hey Nalia!", the trimmed message is returned whole with hadWake still true.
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
        const NaliaTools::WakeStrip result = NaliaTools::stripWakeWord(c.message);
        EXPECT_EQ(result.cleaned, c.cleaned);
        EXPECT_EQ(result.hadWake, c.hadWake);
    }
}

// With a name of the user's, the phrases of that name and of "nalia" both count; a word that
// only begins with the name is no call.
TEST(StripWakeWord, CustomNameMustStandAsAWord) {
    // The name goes into the shared store, where stripWakeWord picks it up without an argument, so
    // it has to be set before the rows run.
    CharacterStore::shared().setCustomName("nalia", "Ana");
    const QList<std::tuple<QString, QString, bool>> cases = {
        {"Ana, open mail", "open mail", true},     {"hey ana: lights", "lights", true},
        {"Nalia play jazz", "play jazz", true},    {"Analyse my disk", "Analyse my disk", false},
        {"hey anastasia", "hey anastasia", false},
    };
    for (const auto &[message, cleaned, hadWake] : cases) {
        SCOPED_TRACE(message.toStdString());
        const NaliaTools::WakeStrip result = NaliaTools::stripWakeWord(message);
        EXPECT_EQ(result.cleaned, cleaned);
        EXPECT_EQ(result.hadWake, hadWake);
    }
}

// Moment, locale and zone label are all passed in, so the result does not depend on the machine:
// 21:46:30 becomes 9:46 PM, with the seconds dropped.
TEST(DateTimeContext, LineForAMomentLocaleAndZone) {
    const QTimeZone london("Europe/London");
    const QDateTime evening(QDate(2026, 12, 14), QTime(21, 46, 30), london);
    EXPECT_EQ(NaliaTools::dateTimeContext(
                  evening, QLocale(QLocale::English, QLocale::UnitedKingdom), "Europe/London"),
              QString("Current local date and time: Monday, 14 December 2026, 9:46 PM "
                      "(Europe/London)."));
}

TEST(DateTimeContext, NowInTheSystemZone) {
    // Without arguments the line depends on the clock and the system zone, so only its fixed
    // opening, its zone and the year are checked.
    const QString line = NaliaTools::dateTimeContext();
    EXPECT_TRUE(line.startsWith("Current local date and time: ")) << line.toStdString();
    EXPECT_TRUE(line.endsWith(" (" + QString::fromUtf8(QTimeZone::systemTimeZoneId()) + ")."))
        << line.toStdString();
    EXPECT_TRUE(line.contains(QString::number(QDate::currentDate().year())));
}
