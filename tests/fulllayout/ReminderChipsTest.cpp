/*
 * Checks how scheduled reminders become rows with a countdown. The first two tests call the
 * model's static helpers with fixed times and titles; the last one runs the model on a real
 * ReminderCenter under a clock that the test moves by hand, calling refresh() after each move
 * before it reads the texts.
 */
#include "automation/ReminderCenter.h"
#include "fulllayout/ReminderChipsModel.h"
#include "support/QtPrinters.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>
#include <limits>

namespace {

QString countdown(const ReminderChipsModel &model, int row) {
    return model.data(model.index(row), ReminderChipsModel::CountdownRole).toString();
}

} // namespace

TEST(ReminderChips, CountdownsAreWholeSecondsCutTowardZeroAndNeverNegative) {
    const QDateTime now(QDate(2026, 1, 1), QTime(12, 0));
    struct Case {
        qint64 msecs;
        QString text;
    };
    const QList<Case> cases = {
        {89'900, "Timer · 01:29"},
        {3725'000, "Timer · 1h 02:05"},
        {3599'000, "Timer · 59:59"},
        {3600'000, "Timer · 1h 00:00"},
        {999, "Timer · 00:00"},
        {-5'000, "Timer · 00:00"},
        {360'000'000, "Timer · 100h 00:00"},
    };
    for (const Case &c : cases) {
        const int seconds = ReminderChipsModel::remainingSeconds(now.addMSecs(c.msecs), now);
        EXPECT_EQ(ReminderChipsModel::countdownText("Timer", seconds), c.text) << c.msecs;
    }
    const QDateTime farAhead = now.addYears(1'000'000);
    // A million years is far more seconds than an int holds, so the result stops at the largest
    // int instead of wrapping round; the same span backwards gives 0.
    EXPECT_EQ(ReminderChipsModel::remainingSeconds(farAhead, now), std::numeric_limits<int>::max());
    EXPECT_EQ(ReminderChipsModel::remainingSeconds(now.addYears(-1'000'000), now), 0);
}

TEST(ReminderChips, OnlyTheExactTitleTimerGetsTheTimerSymbol) {
    EXPECT_EQ(ReminderChipsModel::symbolFor("Timer"), "timer");
    for (const QString title : {"timer", "Timer ", "Call mum", ""})
        EXPECT_EQ(ReminderChipsModel::symbolFor(title), "bell.fill") << title.toStdString();
}

TEST(ReminderChips, RowsFollowTheCentreTickAndCancelOnlyTheirOwn) {
    ReminderCenter reminders;
    ReminderChipsModel model(reminders);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QDateTime now;
    // The clock reads now by reference, so a later assignment moves the model's time.
    model.setClock([&] { return now; });

    const NaliaReminder tea = reminders.schedule("Tea", 90);
    const NaliaReminder timer = reminders.schedule("Timer", 3725);
    const NaliaReminder call = reminders.schedule("Call", 600);
    ASSERT_EQ(model.rowCount(), 3);
    // Counted back from the reminder's own fire date, which makes row 0 read exactly 01:30 however
    // long the scheduling took.
    now = tea.fireDate.addSecs(-90);
    model.refresh();
    EXPECT_EQ(countdown(model, 0), "Tea · 01:30");
    EXPECT_EQ(model.data(model.index(1), ReminderChipsModel::SymbolRole), "timer");
    // Timer was scheduled a moment after Tea, so its seconds may differ slightly; nine characters
    // reach just to the hour digit.
    EXPECT_EQ(countdown(model, 1).left(9), "Timer · 1");

    now = now.addSecs(1);
    model.refresh();
    EXPECT_EQ(countdown(model, 0), "Tea · 01:29");

    model.cancel(1);
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.data(model.index(0), ReminderChipsModel::IdRole).toUuid(), tea.id);
    EXPECT_EQ(model.data(model.index(1), ReminderChipsModel::IdRole).toUuid(), call.id);
    EXPECT_EQ(reminders.items().size(), 2);
    EXPECT_NE(reminders.items().at(0).id, timer.id);

    model.cancel(7); // no such row
    EXPECT_EQ(reminders.items().size(), 2);
}
