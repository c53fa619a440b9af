#pragma once

#include "automation/DesktopAction.h"
#include "automation/MacSystemStats.h"
#include "automation/MacTaskItem.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <optional>

// The desk for desktop chores: the task log that every action on the desktop writes to, the
// last read system figures, and five direct actions (appearance, output volume, screenshot,
// opening an application, a web search). One instance, owned by the controller.
//
// Each direct action writes its log line once its outcome is known. A failure is logged with
// a warning and announced through toastRequested, which the controller shows as a toast.
class MacTaskCenter : public QObject {
    Q_OBJECT
    Q_PROPERTY(MacSystemStats stats READ stats NOTIFY statsChanged)
    Q_PROPERTY(QString lastWeatherSummary READ lastWeatherSummary WRITE setLastWeatherSummary NOTIFY
                   lastWeatherSummaryChanged)

public:
    static constexpr int logLimit = 25;
    // The icon of every log line that tells of a failure.
    static inline const QString warningIcon = QStringLiteral("exclamationmark.triangle");

    // Starts reading the system figures at once.
    explicit MacTaskCenter(QObject *parent = nullptr);

    // Newest first, at most logLimit entries.
    const QList<MacTaskItem> &recentTasks() const { return m_recentTasks; }
    MacSystemStats stats() const { return m_stats; }
    QString lastWeatherSummary() const { return m_lastWeatherSummary; }
    void setLastWeatherSummary(const QString &summary);

    void logTask(const QString &icon, const QString &title, const QString &detail);

    // Reads every figure anew and replaces the whole record when done; the latest refresh to
    // finish wins. Callers that do not need to wait may drop the task.
    QCoro::Task<> refreshSystemStats();

    // The stored figure changes at once; the system follows, and the figure goes back if the
    // system could not be changed. True when the change was made.
    QCoro::Task<bool> toggleDarkMode();
    QCoro::Task<bool> setSystemVolume(int percent);

    // Captures the screen to "Nalia_Screenshot_<date>_<time>.png" on the Desktop and shows it in
    // the file manager; the file's path, or nothing when no picture could be taken.
    QCoro::Task<std::optional<QString>> takeScreenshot();

    // A spoken application name ("chrome.", "Finder", "settings"); true when it was opened.
    // Nothing is logged when no such application exists.
    QCoro::Task<bool> openApp(QString name);

    // Opens the web-search page for the query in the default browser; a blank query does
    // nothing.
    QCoro::Task<bool> searchWeb(QString query);

    // The file name a screenshot taken at that moment gets.
    static QString screenshotFileName(const QDateTime &moment);

Q_SIGNALS:
    void recentTasksChanged();
    void statsChanged();
    void lastWeatherSummaryChanged();
    void toastRequested(const QString &text);

private:
    struct LogLine {
        QString icon;
        QString title;
        QString detail;
    };

    // Shows the changed figures at once, asks the system to follow, logs the success line, or
    // puts the figures back and reports the failure.
    QCoro::Task<bool> changeSystem(MacSystemStats changed, DesktopAction action, LogLine success,
                                   QString failureTitle);
    void setStats(const MacSystemStats &stats);
    void reportFailure(const QString &title, const QString &detail);

    QList<MacTaskItem> m_recentTasks;
    MacSystemStats m_stats;
    QString m_lastWeatherSummary;
};
