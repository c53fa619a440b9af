/*
 * Drives the desktop panel by passing its actions to the controller and its task center, and by
 * turning the center's signals into property changes. Quick actions are plain calls, while those
 * that must wait for a result run as coroutines whose tasks nobody holds. Such a coroutine can
 * outlive the panel, so each works on guarded pointers and checks them after every wait. The
 * volume alone has state of its own, the wanted figure and the in-flight flag, which setVolume and
 * applyVolumes share.
 */
#include "panels/MacTasksModel.h"

#include "automation/MacTaskCenter.h"
#include "controller/NaliaController.h"
#include "panels/TaskLogModel.h"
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
    : ControllerViewModel(parent)
    , m_recentRows(new TaskLogModel(this)) {
}

void MacTasksModel::bind(NaliaController &controller) {
    MacTaskCenter *tasks = controller.macTasks();
    connect(tasks, &MacTaskCenter::recentTasksChanged, this, &MacTasksModel::showRecent);
    connect(tasks, &MacTaskCenter::statsChanged, this, &MacTasksModel::volumeChanged);
    connect(tasks, &MacTaskCenter::statsChanged, this, &MacTasksModel::darkModeChanged);
    // Tasks logged before the binding raise no signal now, so they are fetched once here. This
    // needs controller() to answer already while bind runs.
    showRecent();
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
    return controller() ? controller()->macTasks()->stats().volumePercent : 0;
}

bool MacTasksModel::darkMode() const {
    return controller() && controller()->macTasks()->stats().isDarkMode;
}

QVariantList MacTasksModel::apps() const {
    QVariantList apps;
    for (const AppTile &tile : appTiles) {
        const QString name = QString::fromUtf8(tile.name);
        // Only the label goes through PlatformWords and loses "System "; "name" keeps the table's
        // spelling. If the words come back unchanged, "System Settings" is labelled "Settings".
        apps.append(
            QVariantMap{{"name", name},
                        {"symbol", QString::fromUtf8(tile.symbol)},
                        {"label", PlatformWords::said(name).remove(QStringLiteral("System "))}});
    }
    return apps;
}

void MacTasksModel::showRecent() {
    const QList<MacTaskItem> &tasks = controller()->macTasks()->recentTasks();
    // first() must not be asked for more than the list holds: 20 tasks give 8 rows, 3 tasks give
    // 3.
    m_recentRows->setTasks(tasks.first(std::min<qsizetype>(shownRows, tasks.size())));
}

void MacTasksModel::runRequest() {
    if (!controller() || m_request.isEmpty())
        return;
    // The controller trims; a request of spaces only empties the field.
    controller()->send(m_request);
    setRequest(QString());
}

void MacTasksModel::search() {
    if (!controller() || m_query.isEmpty())
        return;
    controller()->macTasks()->searchWeb(m_query);
    setQuery(QString());
}

void MacTasksModel::setVolume(int percent) {
    if (!controller())
        return;
    // Stored before anything is sent, so volume() follows the slider at once. Out of range figures
    // are pulled in: 130 becomes 100.
    m_wantedVolume = std::clamp(percent, 0, 100);
    Q_EMIT volumeChanged();
    if (!m_volumeInFlight)
        applyVolumes();
}

// A drag reports many values; each one sent costs a system call and a log row, so values that
// arrive while one is on its way only replace each other, and the newest goes next.
QCoro::Task<> MacTasksModel::applyVolumes() {
    // The panel may close during a wait and take this object along, so self is tested before any
    // member is touched again.
    QPointer<MacTasksModel> self(this);
    m_volumeInFlight = true;
    std::optional<int> sent;
    // Ends once the figure sent last is still the wanted one. If 30 is on its way when 40 and then
    // 55 arrive, 55 goes next and 40 is never sent.
    while (self && controller() && m_wantedVolume != sent) {
        sent = m_wantedVolume;
        co_await controller()->macTasks()->setSystemVolume(*sent);
    }
    if (!self)
        co_return;
    m_volumeInFlight = false;
    // Dropping the wanted figure makes volume() report the system's again, hence the signal after
    // it.
    m_wantedVolume.reset();
    Q_EMIT volumeChanged();
}

void MacTasksModel::toggleDarkMode() {
    if (controller())
        controller()->macTasks()->toggleDarkMode();
}

void MacTasksModel::takeScreenshot() {
    if (controller())
        screenshotAndReport(controller());
}

// A failed capture is reported by the task center itself.
QCoro::Task<> MacTasksModel::screenshotAndReport(QPointer<NaliaController> controller) {
    const auto path = co_await controller->macTasks()->takeScreenshot();
    // The controller may have gone during the capture, so the pointer is tested again.
    if (controller && path)
        controller->flash(QStringLiteral("📸 Screenshot saved to Desktop"));
}

void MacTasksModel::openApp(const QString &name) {
    if (controller())
        openAndReport(controller(), name);
}

// Pointer and name are taken by value because the coroutine goes on after openApp() has returned,
// when a reference to the caller's string could dangle.
QCoro::Task<> MacTasksModel::openAndReport(QPointer<NaliaController> controller, QString name) {
    const bool opened = co_await controller->macTasks()->openApp(name);
    if (controller)
        controller->flash(opened ? QStringLiteral("🚀 Opened ") + name
                                 : QStringLiteral("⚠️ Couldn't open ") + name);
}
