/*
 * Carries out desktop chores as coroutines and records their outcome in the log and the stored
 * figures that the interface watches. An action is awaited first, then its log line or failure
 * report is written. The object may be destroyed during the wait, so the coroutines hold a
 * QPointer to it and touch members afterwards only if it is still set; the caller gets the outcome
 * either way. Appearance and volume share one path, changeSystem, which updates the figures before
 * the system has answered.
 */
#include "automation/MacTaskCenter.h"

#include "automation/MacControl.h"
#include "automation/MacControlHelpers.h"
#include "automation/SystemActions.h"
#include "automation/SystemStatsReading.h"
#include "automation/WebSearch.h"
#include "core/TextRules.h"
#include "platform/AppPaths.h"
#include "platform/DesktopOpener.h"
#include "platform/PlatformWords.h"
#include "platform/SafeFileName.h"
#include "platform/ScreenCapture.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPointer>

namespace {

// Matches the whole name in any letter case: "iTunes" gives "Music". A name without an alias comes
// back in the caller's own spelling.
QString applicationForSpokenName(const QString &name) {
    static const QHash<QString, QString> aliases = {
        {QStringLiteral("settings"), QStringLiteral("System Settings")},
        {QStringLiteral("system preferences"), QStringLiteral("System Settings")},
        {QStringLiteral("preferences"), QStringLiteral("System Settings")},
        {QStringLiteral("browser"), QStringLiteral("Safari")},
        {QStringLiteral("apple music"), QStringLiteral("Music")},
        {QStringLiteral("apple notes"), QStringLiteral("Notes")},
        {QStringLiteral("itunes"), QStringLiteral("Music")},
        {QStringLiteral("code"), QStringLiteral("Visual Studio Code")},
        {QStringLiteral("vscode"), QStringLiteral("Visual Studio Code")},
        {QStringLiteral("chrome"), QStringLiteral("Google Chrome")},
    };
    return aliases.value(name.toLower(), name);
}

QString screenshotFolder() {
    const QString desktop = AppPaths::desktopDir();
    return desktop.isEmpty() ? QDir::homePath() : desktop;
}

} // namespace

MacTaskCenter::MacTaskCenter(QObject *parent)
    : QObject(parent) {
    // The returned task is dropped on purpose; the reading carries on by itself, and the default
    // figures stand until it lands.
    refreshSystemStats();
}

void MacTaskCenter::setLastWeatherSummary(const QString &summary) {
    // An unchanged text emits nothing, so bound views are not refreshed for no reason.
    if (summary == m_lastWeatherSummary)
        return;
    m_lastWeatherSummary = summary;
    Q_EMIT lastWeatherSummaryChanged();
}

void MacTaskCenter::logTask(const QString &icon, const QString &title, const QString &detail) {
    m_recentTasks.prepend({QUuid::createUuid(), icon, title, detail, QDateTime::currentDateTime()});
    // Entries arrive one at a time, so dropping one is enough: with 25 stored, the new one makes
    // 26 and the oldest leaves.
    if (m_recentTasks.size() > logLimit)
        m_recentTasks.removeLast();
    Q_EMIT recentTasksChanged();
}

void MacTaskCenter::setStats(const MacSystemStats &stats) {
    if (stats == m_stats)
        return;
    m_stats = stats;
    Q_EMIT statsChanged();
}

// The log line keeps the detail, while the toast carries the title alone.
void MacTaskCenter::reportFailure(const QString &title, const QString &detail) {
    logTask(MacTaskCenter::warningIcon, title, detail);
    Q_EMIT toastRequested(QStringLiteral("⚠️ ") + title);
}

QCoro::Task<> MacTaskCenter::refreshSystemStats() {
    QPointer<MacTaskCenter> self(this);
    const auto stats = co_await SystemStatsReading::read(SystemStatsReading::readImmediate());
    // The object may have been destroyed while the figures were being read.
    if (self)
        setStats(stats);
}

// Inverts the stored figure rather than asking the system. Not a coroutine itself: it hands
// changeSystem's task straight to the caller.
QCoro::Task<bool> MacTaskCenter::toggleDarkMode() {
    const bool dark = !m_stats.isDarkMode;
    MacSystemStats changed = m_stats;
    changed.isDarkMode = dark;
    return changeSystem(
        changed, SystemActions::setDarkMode(dark),
        {dark ? QStringLiteral("moon.fill") : QStringLiteral("sun.max.fill"),
         dark ? QStringLiteral("Dark Mode Enabled") : QStringLiteral("Light Mode Enabled"),
         PlatformWords::said(QStringLiteral("Switched macOS appearance"))},
        QStringLiteral("Couldn't Switch Appearance"));
}

QCoro::Task<bool> MacTaskCenter::setSystemVolume(int percent) {
    // Clamped before both uses, so the figure shown and the volume requested agree: 140 becomes
    // 100 and -5 becomes 0.
    const int volume = std::clamp(percent, 0, 100);
    MacSystemStats changed = m_stats;
    changed.volumePercent = volume;
    return changeSystem(changed, SystemActions::setOutputVolume(volume),
                        {QStringLiteral("speaker.wave.3.fill"), QStringLiteral("System Volume"),
                         PlatformWords::said(QStringLiteral("Set Mac output volume to ")) +
                             QString::number(volume) + u'%'},
                        QStringLiteral("Couldn't Set Volume"));
}

// The arguments are taken by value because they are needed again after the wait, when the caller's
// copies may be gone.
QCoro::Task<bool> MacTaskCenter::changeSystem(MacSystemStats changed, DesktopAction action,
                                              LogLine success, QString failureTitle) {
    // Kept for a failure. If volume 65 is changed to 80 and the system refuses, 65 comes back; if
    // another change has set 30 in the meantime, 30 stays. The failure is reported in both cases.
    const MacSystemStats before = m_stats;
    setStats(changed);

    QPointer<MacTaskCenter> self(this);
    const DesktopOutcome outcome = co_await MacControl::run(std::move(action));
    // Without the object there is no log to write to and no figure to restore, so just the outcome
    // is passed on.
    if (!self)
        co_return outcome.ok();
    if (outcome.ok()) {
        logTask(success.icon, success.title, success.detail);
        co_return true;
    }
    // Taken back only while nothing else (a refresh, a newer change) has replaced the figures.
    if (m_stats == changed)
        setStats(before);
    reportFailure(failureTitle, outcome.errorMessage);
    co_return false;
}

QString MacTaskCenter::screenshotFileName(const QDateTime &moment) {
    // Hyphens stand in for the colons of the time, which not all file systems accept in names:
    // 14:07:09 is written 14-07-09. The zero-padded, largest-unit-first order makes the names sort
    // by time.
    return QStringLiteral("Nalia_Screenshot_") +
           moment.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")) + QStringLiteral(".png");
}

QCoro::Task<std::optional<QString>> MacTaskCenter::takeScreenshot() {
    const QString fileName = screenshotFileName(QDateTime::currentDateTime());
    const std::optional<QString> path = SafeFileName::inside(screenshotFolder(), fileName);

    QPointer<MacTaskCenter> self(this);
    // Without a path the && stops before the capture starts, and the case is then reported like a
    // failed capture.
    const bool captured = path && co_await ScreenCapture::captureTo(*path);
    if (!self)
        co_return captured ? path : std::nullopt;
    if (!captured) {
        reportFailure(QStringLiteral("Screenshot Failed"),
                      QStringLiteral("Nothing was captured to ") + fileName);
        co_return std::nullopt;
    }
    logTask(QStringLiteral("camera.viewfinder"), QStringLiteral("Captured Screenshot"), fileName);
    // Not awaited: the picture already exists, so the result does not depend on whether the file
    // manager shows it.
    DesktopOpener::revealFile(*path);
    co_return path;
}

QCoro::Task<bool> MacTaskCenter::openApp(QString name) {
    const QString trimmed = TextRules::trimPunctuation(name);
    if (trimmed.isEmpty())
        co_return false;
    const QString application = applicationForSpokenName(trimmed);

    QPointer<MacTaskCenter> self(this);
    // Finder is served by opening the home folder instead of looking for an application. The name
    // is lowered again because a name without an alias keeps the caller's spelling.
    if (application.toLower() == QLatin1String("finder")) {
        const QString home = QDir::homePath();
        const bool opened = co_await DesktopOpener::openFolder(home);
        if (opened && self)
            logTask(QStringLiteral("folder.fill"),
                    PlatformWords::said(QStringLiteral("Opened Finder")), home);
        co_return opened;
    }
    const MacActionResult result = co_await MacControl::openApp(application);
    // A failure is neither logged nor announced here; the caller learns of it from the false
    // result.
    if (result.ok && self)
        logTask(QStringLiteral("app.badge.checkmark.fill"),
                QStringLiteral("Launched ") + PlatformWords::said(application),
                PlatformWords::said(QStringLiteral("Opened macOS application")));
    co_return result.ok;
}

QCoro::Task<bool> MacTaskCenter::searchWeb(QString query) {
    const QString trimmed = query.trimmed();
    // No page for the query means a quiet false, with no log line or toast. Once there is a page,
    // success and failure are both logged.
    const auto page = WebSearch::pageUrl(trimmed);
    if (!page)
        co_return false;

    QPointer<MacTaskCenter> self(this);
    const bool opened = co_await DesktopOpener::openUrl(*page);
    if (!self)
        co_return opened;
    if (opened)
        logTask(QStringLiteral("safari.fill"), QStringLiteral("Web Search"), trimmed);
    else
        reportFailure(QStringLiteral("Web Search Failed"), trimmed);
    co_return opened;
}
