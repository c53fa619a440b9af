/*
 * Drives the command center panel over an offline controller: each fixture test loads the panel's
 * QML, acts through clicks or through the panel's own model, and checks the effect in the task
 * log, the controller's messages, the desktop fixtures or the items on screen. The model pointer
 * is read out of the loaded view, so the controller has to start first, then the view, then the
 * model. Work that reaches other processes ends later than the call that began it, which is why
 * those checks wait for a condition. The last test builds a model on its own and needs none of
 * this.
 */
#include "automation/MacTaskCenter.h"
#include "core/ControllerFixture.h"
#include "panels/MacTasksModel.h"
#include "panels/TaskLogModel.h"
#include "support/DesktopFixtures.h"
#include "support/QmlFixture.h"
#include "support/RecordingOpener.h"
#include "support/TestSupport.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The command center over a real controller.
class CommandCenter : public ControllerFixture {
protected:
    // The view is handed a raw pointer to the controller, so start() has to come before it. A
    // failed ASSERT in SetUp makes googletest skip the test body, which may therefore use view and
    // tasks without checking them.
    void SetUp() override {
        useOffline();
        start();
        view = std::make_unique<QmlFixture>(
            QUrl("qrc:/Nalia/MacTasksPanel.qml"),
            QVariantMap{{"controller", QVariant::fromValue(controller.get())}});
        ASSERT_TRUE(view->ok()) << view->errors().toStdString();
        ASSERT_TRUE(view->show());
        tasks = view->root()->property("tasks").value<MacTasksModel *>();
        ASSERT_NE(tasks, nullptr);
    }

    MacTaskCenter &center() const { return *controller->macTasks(); }

    std::unique_ptr<QmlFixture> view;
    // Read from the view's root object and not deleted here.
    MacTasksModel *tasks = nullptr;
};

TEST_F(CommandCenter, ATileSaysOpenedOnlyWhenTheApplicationOpened) {
    // Only the test's own applications count.
    qputenv("XDG_DATA_DIRS", QDir::home().filePath("no-system-data").toUtf8());
    // The marker is a file whose appearance shows that the installed entry really ran.
    const QString marker = DesktopFixtures::installEntry("calc", "Calculator");

    EXPECT_EQ(toastAfter([&] { view->click(view->find<QQuickItem>("app Calculator")); }),
              QString("🚀 Opened Calculator"));
    // The application runs in its own process, so the toast can come before its marker exists.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(marker); }, 5000));
    EXPECT_EQ(center().recentTasks().first().title, QString("Launched Calculator"));

    // Counted before the failing click, so the equality below shows that a failed launch adds no
    // row.
    const qsizetype rows = center().recentTasks().size();
    EXPECT_EQ(toastAfter([&] { view->click(view->find<QQuickItem>("app System Settings")); }),
              QString("⚠️ Couldn't open System Settings"));
    EXPECT_EQ(center().recentTasks().size(), rows);
}

TEST_F(CommandCenter, ASliderDragEndsAtItsLastValueWithoutFloodingTheLog) {
    const int before = DesktopFixtures::sinkVolume();
    TestSupport::await(center().refreshSystemStats()); // no first reading lands on the drag
    for (int percent = 20; percent <= 59; ++percent)
        tasks->setVolume(percent);
    EXPECT_EQ(tasks->volume(), 59) << "the figure follows the thumb";
    // The system's volume is awaited first and the center's own reading of it second; each can
    // trail the last setVolume call.
    EXPECT_TRUE(QTest::qWaitFor([&] { return DesktopFixtures::sinkVolume() == 59; }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return center().stats().volumePercent == 59; }, 5000));
    QTest::qWait(200); // nothing more is on its way
    EXPECT_EQ(DesktopFixtures::sinkVolume(), 59);
    // Forty values went in, 20 to 59, and fewer than 25 rows may come out.
    EXPECT_LT(center().recentTasks().size(), 25);
    EXPECT_EQ(center().recentTasks().first().detail, QString("Set output volume to 59%"));
    EXPECT_EQ(view->find<QQuickItem>("volumeFigure")->property("text").toString(), "59%");
    // Puts the sink back as it was found. The checks above are EXPECTs, which do not leave the
    // test, so a failed one still gets here.
    DesktopFixtures::setSinkVolume(before);
}

TEST_F(CommandCenter, RequestsAndSearchesAreSentOnceAndBlankOnesOnlyClearTheField) {
    const RecordingOpener opener;
    // This count serves twice: unchanged, it shows that blank input sent nothing, and later it is
    // the index of the first new message.
    const qsizetype lines = controller->messages().size();

    tasks->setRequest("   ");
    tasks->runRequest();
    EXPECT_EQ(tasks->request(), "");
    tasks->setQuery("  ");
    tasks->search();
    EXPECT_EQ(tasks->query(), "");
    EXPECT_EQ(controller->messages().size(), lines);
    EXPECT_TRUE(opener.opened().isEmpty());

    tasks->setRequest("what time is it");
    view->click(view->find<QQuickItem>("runButton"));
    EXPECT_EQ(tasks->request(), "");
    EXPECT_EQ(controller->messages().at(lines).text, "what time is it");

    // The spaces around the query are there to be trimmed: the log row must hold "lofi beats"
    // without them.
    tasks->setQuery(" lofi beats ");
    view->click(view->find<QQuickItem>("searchButton"));
    EXPECT_EQ(tasks->query(), "");
    EXPECT_TRUE(QTest::qWaitFor([&] { return opener.opened().size() == 1; }, 5000));
    EXPECT_TRUE(opener.opened().first().contains("lofi"));
    // Polled until true, so it fetches the list anew each time and tests for an empty one before
    // calling first().
    const auto searchLogged = [&] {
        const QList<MacTaskItem> &rows = center().recentTasks();
        return !rows.isEmpty() && rows.first().title == "Web Search";
    };
    EXPECT_TRUE(QTest::qWaitFor(searchLogged, 5000));
    // value(0) gives a default item when the list is empty, so a wait that timed out above ends in
    // a failed check and not in an out-of-range access.
    EXPECT_EQ(center().recentTasks().value(0).detail, QString("lofi beats"));
}

TEST_F(CommandCenter, TheActivityListShowsTheNewestEightRows) {
    TaskLogModel *rows = tasks->recentRows();
    // Watches the model's signals during the inserts and removals below; in Fatal mode a breach of
    // the model rules aborts the run.
    QAbstractItemModelTester tester(rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_TRUE(view->find<QQuickItem>("noTasks")->isVisible());
    const auto title = [&](int row) {
        return rows->index(row).data(TaskLogModel::TitleRole).toString();
    };
    for (int i = 1; i <= 25; ++i) {
        center().logTask("checkmark.circle", QString("Task %1").arg(i), "detail");
        // After 3 tasks there are 3 rows, ending in Task 1; after 25 there are 8, from Task 25
        // down to Task 18. The count is an ASSERT because the last row's index is computed from
        // it.
        ASSERT_EQ(rows->rowCount(), std::min(i, 8));
        EXPECT_EQ(title(0), QString("Task %1").arg(i));
        EXPECT_EQ(title(rows->rowCount() - 1), QString("Task %1").arg(std::max(1, i - 7)));
    }
    EXPECT_FALSE(view->find<QQuickItem>("noTasks")->isVisible());
    EXPECT_EQ(view->find<QQuickItem>("activity")->property("count").toInt(), 8);
}

TEST_F(CommandCenter, AnActivityRowIsTimedToTheMinuteInTheUsersLanguage) {
    center().logTask("checkmark.circle", "Timed", "detail");
    const std::vector<std::pair<QLocale, QString>> cases = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "^\\d{1,2}:\\d\\d [AP]M$"},
        {QLocale(QLocale::German, QLocale::Germany), "^\\d\\d:\\d\\d$"},
        {QLocale::c(), "^\\d\\d:\\d\\d$"},
    };
    // A default-constructed QLocale is a copy of the current default, kept so that the last line
    // can restore it for later tests.
    const QLocale before;
    for (const auto &[locale, form] : cases) {
        // The row was logged before the default changed, so its time has to be formatted when the
        // role is read, not when the task is logged.
        QLocale::setDefault(locale);
        const QString time = tasks->recentRows()->index(0).data(TaskLogModel::TimeRole).toString();
        EXPECT_TRUE(QRegularExpression(form).match(time).hasMatch()) << time.toStdString();
    }
    QLocale::setDefault(before);
}

TEST(CommandCenterApps, TheGridHasTheEightApplicationsWithShortLabels) {
    // The list of applications comes from a model that was given no controller.
    const QVariantList apps = MacTasksModel().apps();
    ASSERT_EQ(apps.size(), 8);
    EXPECT_EQ(apps.first().toMap()["name"], "Safari");
    EXPECT_EQ(apps.last().toMap()["name"], "System Settings");
    // The name and the label differ here: the tile is found by the full name, while the label is
    // the shortened one.
    EXPECT_EQ(apps.last().toMap()["label"], "Settings");
}

} // namespace
