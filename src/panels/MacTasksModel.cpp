#include "panels/MacTasksModel.h"

#include "automation/MacTaskCenter.h"
#include "controller/NaliaController.h"
#include "core/LocalizedDates.h"
#include "platform/PlatformWords.h"

#include <QVariantMap>
#include <algorithm>

namespace {

struct AppTile {
    const char *name;
    const char *symbol;
};

constexpr AppTile appTiles[] = {
    {"Safari", "safari.fill"},
    {"Notes", "note.text"},
    {"Music", "music.note"},
    {"Calendar", "calendar"},
    {"Finder", "folder.fill"},
    {"Terminal", "terminal.fill"},
    {"Calculator", "plus.forwardslash.minus"},
    {"System Settings", "gearshape.fill"},
};

} // namespace

MacTasksModel::MacTasksModel(QObject *parent)
    : QObject(parent) {
}

void MacTasksModel::setController(NaliaController *controller) {
    if (controller == m_controller)
        return;
    if (m_controller)
        disconnect(m_controller->macTasks(), nullptr, this, nullptr);
    m_controller = controller;
    if (controller) {
        MacTaskCenter *tasks = controller->macTasks();
        connect(tasks, &MacTaskCenter::recentTasksChanged, this, &MacTasksModel::recentRowsChanged);
        connect(tasks, &MacTaskCenter::statsChanged, this, &MacTasksModel::volumeChanged);
        connect(tasks, &MacTaskCenter::statsChanged, this, &MacTasksModel::darkModeChanged);
    }
    Q_EMIT controllerChanged();
    Q_EMIT volumeChanged();
    Q_EMIT darkModeChanged();
    Q_EMIT recentRowsChanged();
}

void MacTasksModel::setRequest(const QString &request) {
    if (request == m_request)
        return;
    m_request = request;
    Q_EMIT requestChanged();
}

void MacTasksModel::setQuery(const QString &query) {
    if (query == m_query)
        return;
    m_query = query;
    Q_EMIT queryChanged();
}

int MacTasksModel::volume() const {
    if (m_wantedVolume)
        return *m_wantedVolume;
    return m_controller ? m_controller->macTasks()->stats().volumePercent : 0;
}

bool MacTasksModel::darkMode() const {
    return m_controller && m_controller->macTasks()->stats().isDarkMode;
}

QVariantList MacTasksModel::apps() const {
    QVariantList apps;
    for (const AppTile &tile : appTiles) {
        const QString name = QString::fromUtf8(tile.name);
        apps.append(
            QVariantMap{{"name", name},
                        {"symbol", QString::fromUtf8(tile.symbol)},
                        {"label", PlatformWords::said(name).remove(QStringLiteral("System "))}});
    }
    return apps;
}

QVariantList MacTasksModel::recentRows() const {
    QVariantList rows;
    if (!m_controller)
        return rows;
    const QList<MacTaskItem> &tasks = m_controller->macTasks()->recentTasks();
    for (const MacTaskItem &task : tasks.first(std::min<qsizetype>(shownRows, tasks.size())))
        rows.append(QVariantMap{
            {"id", task.id.toString(QUuid::WithoutBraces)},
            {"icon", task.icon},
            {"title", task.title},
            {"detail", task.detail},
            {"time", LocalizedDates::shortTime(task.timestamp)},
        });
    return rows;
}

void MacTasksModel::runRequest() {
    if (!m_controller || m_request.isEmpty())
        return;
    // The controller trims; a request of spaces only empties the field.
    m_controller->send(m_request);
    setRequest(QString());
}

void MacTasksModel::search() {
    if (!m_controller || m_query.isEmpty())
        return;
    m_controller->macTasks()->searchWeb(m_query);
    setQuery(QString());
}

void MacTasksModel::setVolume(int percent) {
    if (!m_controller)
        return;
    m_wantedVolume = std::clamp(percent, 0, 100);
    Q_EMIT volumeChanged();
    if (!m_volumeInFlight)
        applyVolumes();
}

// A drag reports many values; each one sent costs a system call and a log row, so values that
// arrive while one is on its way only replace each other, and the newest goes next.
QCoro::Task<> MacTasksModel::applyVolumes() {
    QPointer<MacTasksModel> self(this);
    m_volumeInFlight = true;
    std::optional<int> sent;
    while (self && m_controller && m_wantedVolume != sent) {
        sent = m_wantedVolume;
        co_await m_controller->macTasks()->setSystemVolume(*sent);
    }
    if (!self)
        co_return;
    m_volumeInFlight = false;
    m_wantedVolume.reset();
    Q_EMIT volumeChanged();
}

void MacTasksModel::toggleDarkMode() {
    if (m_controller)
        m_controller->macTasks()->toggleDarkMode();
}

void MacTasksModel::takeScreenshot() {
    if (m_controller)
        screenshotAndReport(m_controller);
}

// A failed capture is reported by the task center itself.
QCoro::Task<> MacTasksModel::screenshotAndReport(QPointer<NaliaController> controller) {
    const auto path = co_await controller->macTasks()->takeScreenshot();
    if (controller && path)
        controller->flash(QStringLiteral("📸 Screenshot saved to Desktop"));
}

void MacTasksModel::openApp(const QString &name) {
    if (m_controller)
        openAndReport(m_controller, name);
}

QCoro::Task<> MacTasksModel::openAndReport(QPointer<NaliaController> controller, QString name) {
    const bool opened = co_await controller->macTasks()->openApp(name);
    if (controller)
        controller->flash(opened ? QStringLiteral("🚀 Opened ") + name
                                 : QStringLiteral("⚠️ Couldn't open ") + name);
}
