/*
 * Formats the task centre's figures and newest task for the card, and runs the tile the user taps.
 * Reading is synchronous and uncached: each getter asks the task centre again after a change
 * signal. Running a tile is a coroutine that waits for the task and then shows a toast through the
 * controller. The Tile enum ties the two halves together, since its order is also the order of the
 * rows given to the view.
 */
#include "fulllayout/MacWidgetModel.h"

#include "automation/MacSystemStats.h"
#include "automation/MacTaskCenter.h"
#include "controller/NaliaController.h"
#include "platform/PlatformWords.h"

#include <QPointer>
#include <QVariantMap>

namespace {

// The four tiles that open an application: its name and the toast once it opened.
struct AppTile {
    // The label and the toast are display texts and may be reworded for the platform, whereas the
    // application name is what gets passed to openApp and must stay as it is.
    const char *icon;
    QString label;
    const char *application;
    QString opened;
};

AppTile appTile(MacWidgetModel::Tile tile) {
    switch (tile) {
    case MacWidgetModel::safari:
        return {"safari.fill", PlatformWords::said("Safari"), "Safari",
                PlatformWords::said("🚀 Opened Safari")};
    case MacWidgetModel::notes:
        return {"note.text", "Notes App", "Notes", PlatformWords::said("📝 Opened Apple Notes")};
    case MacWidgetModel::music:
        return {"music.note", "Music App", "Music", PlatformWords::said("🎵 Opened Apple Music")};
    // Finder shares the default branch, so any value without a case of its own also yields Finder.
    // Callers sort out the appearance and screenshot tiles beforehand.
    default:
        return {"folder.fill", PlatformWords::said("Finder"), "Finder",
                PlatformWords::said("📂 Opened Finder")};
    }
}

} // namespace

MacWidgetModel::MacWidgetModel(QObject *parent)
    : ControllerViewModel(parent) {
}

MacWidgetModel::MacWidgetModel(NaliaController &controller, QObject *parent)
    : MacWidgetModel(parent) {
    setController(&controller);
}

// Emits both signals at once after connecting, because values read before the controller was there
// were the empty defaults and the task centre need not change soon.
void MacWidgetModel::bind(NaliaController &controller) {
    MacTaskCenter *tasks = controller.macTasks();
    connect(tasks, &MacTaskCenter::statsChanged, this, [this] { Q_EMIT statsChanged(); });
    connect(tasks, &MacTaskCenter::recentTasksChanged, this, [this] { Q_EMIT lastTaskChanged(); });
    Q_EMIT statsChanged();
    Q_EMIT lastTaskChanged();
}

// Without a controller the figures are default-constructed, so the texts built from them still
// have something to format.
MacSystemStats MacWidgetModel::stats() const {
    if (!controller())
        return {};
    return controller()->macTasks()->stats();
}

QString MacWidgetModel::batteryIcon() const {
    return batteryIcon(stats());
}

QString MacWidgetModel::batteryText() const {
    return batteryText(stats());
}

QString MacWidgetModel::memoryText() const {
    return memoryText(stats());
}

QString MacWidgetModel::diskText() const {
    return diskText(stats());
}

QString MacWidgetModel::batteryIcon(const MacSystemStats &stats) {
    return stats.isCharging ? QStringLiteral("bolt.batteryblock.fill")
                            : QStringLiteral("battery.100");
}

QString MacWidgetModel::batteryText(const MacSystemStats &stats) {
    return QString::number(stats.batteryPercent) + QLatin1Char('%');
}

// Used memory keeps one decimal and the total none: 8.42 of 16 becomes "8.4/16G".
QString MacWidgetModel::memoryText(const MacSystemStats &stats) {
    return QString::asprintf("%.1f/%.0fG", stats.memoryUsedGB, stats.memoryTotalGB);
}

QString MacWidgetModel::diskText(const MacSystemStats &stats) {
    return QString::asprintf("%.0fG free", stats.diskFreeGB);
}

QString MacWidgetModel::appearanceIcon() const {
    return stats().isDarkMode ? QStringLiteral("moon.stars.fill") : QStringLiteral("sun.max.fill");
}

QString MacWidgetModel::appearanceLabel() const {
    return stats().isDarkMode ? QStringLiteral("Dark On") : QStringLiteral("Light On");
}

// The appearance tile is left out because its icon and label change. Row 0 is therefore tile 1,
// the screenshot, and row 4 is tile 5, Finder; the loop must keep the order of the enum.
QVariantList MacWidgetModel::otherTiles() {
    QVariantList rows{QVariantMap{{"icon", "camera.viewfinder"}, {"label", "Screenshot"}}};
    for (const Tile tile : {safari, notes, music, finder}) {
        const AppTile app = appTile(tile);
        rows.append(QVariantMap{{"icon", app.icon}, {"label", app.label}});
    }
    return rows;
}

bool MacWidgetModel::hasLastTask() const {
    if (!controller())
        return {};
    return !controller()->macTasks()->recentTasks().isEmpty();
}

// The first entry of the task list is taken as the newest. The check for an empty list must come
// before first(), which requires an element.
QString MacWidgetModel::lastTaskIcon() const {
    if (!controller())
        return {};
    return hasLastTask() ? controller()->macTasks()->recentTasks().first().icon : QString();
}

QString MacWidgetModel::lastTaskTitle() const {
    if (!controller())
        return {};
    return hasLastTask() ? controller()->macTasks()->recentTasks().first().title : QString();
}

// The refresh is requested before the panel is toggled, and it happens on closing as well as on
// opening. Needs a controller.
void MacWidgetModel::openCommandHub() {
    controller()->macTasks()->refreshSystemStats();
    controller()->togglePanel(NaliaController::SidePanel::Tasks);
}

// Numbers from the view are checked before the cast: 0 to 5 are tiles, while 6 is tileCount and is
// ignored like a negative number. The returned task is dropped; QCoro starts it at once and lets
// it run on without a waiter.
void MacWidgetModel::runTile(int tile) {
    if (tile >= 0 && tile < tileCount)
        run(Tile(tile));
}

// Needs a controller at the start. Each branch waits for its task, and the controller may be
// destroyed meanwhile, so the QPointer is tested again before each toast. After a wait the code
// uses only locals and never this model, which may also be gone by then.
QCoro::Task<> MacWidgetModel::run(Tile tile) {
    QPointer<NaliaController> controller = this->controller();
    MacTaskCenter *tasks = controller->macTasks();
    switch (tile) {
    case appearance:
        // The wait comes first in the condition, so the pointer is tested after resuming. The
        // figures are likewise read after the wait, and the toast names the mode they then report.
        if (co_await tasks->toggleDarkMode() && controller)
            controller->flash(controller->macTasks()->stats().isDarkMode
                                  ? QStringLiteral("🌙 Dark Mode Enabled")
                                  : QStringLiteral("☀️ Light Mode Enabled"));
        co_return;
    case screenshot:
        // A failed screenshot shows no toast from here.
        if (co_await tasks->takeScreenshot() && controller)
            controller->flash(QStringLiteral("📸 Screenshot saved to Desktop"));
        co_return;
    default: {
        const AppTile app = appTile(tile);
        const QString name = QString::fromUtf8(app.application);
        // Unlike the other two tasks, a failure to open an application is reported here, with the
        // name adapted to the platform.
        const bool opened = co_await tasks->openApp(name);
        if (controller)
            controller->flash(
                opened ? app.opened : QStringLiteral("Couldn't open ") + PlatformWords::said(name));
    }
    }
}
