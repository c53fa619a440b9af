#include "diagnostics/UiShot.h"

#include "controller/NaliaController.h"
#include "diagnostics/UiShotScene.h"
#include "diagnostics/WindowCapture.h"
#include "platform/DesktopColorScheme.h"

#include <QCoroTask>
#include <QCoroTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>

using namespace std::chrono_literals;

namespace UiShot {

namespace {

constexpr int smallestSide = 300;
const QSize mainSize(1100, 760);
const QSize miniSize(360, 520);

qsizetype area(const WindowFacts &window) {
    return qsizetype(window.size.width()) * window.size.height();
}

bool isSettingsWindow(const WindowFacts &window) {
    return window.identifier.toLower().contains(QLatin1String("settings")) ||
           window.title.toLower().contains(QLatin1String("settings")) ||
           window.title == QLatin1String("General") || window.title == QLatin1String("Voice");
}

// The application's top-level Qt Quick windows, in its window order, with their facts.
QList<QQuickWindow *> quickWindows() {
    QList<QQuickWindow *> windows;
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (auto *quick = qobject_cast<QQuickWindow *>(window))
            windows.append(quick);
    }
    return windows;
}

QList<WindowFacts> factsOf(const QList<QQuickWindow *> &windows) {
    QList<WindowFacts> facts;
    for (const QQuickWindow *window : windows) {
        const Qt::WindowType type = window->type();
        facts.append({window->objectName(), window->title(), window->size(), window->isVisible(),
                      type == Qt::Window || type == Qt::Dialog});
    }
    return facts;
}

QCoro::Task<> stage(UiShotScene scene, QPointer<QQuickWindow> launchWindow) {
    NaliaController &controller = NaliaController::shared();
    scene.stage(controller);
    co_await QCoro::sleepFor(400ms);
    const QList<QQuickWindow *> windows = quickWindows();
    const qsizetype chosen = windowToSize(factsOf(windows));
    QQuickWindow *window = chosen >= 0 ? windows.at(chosen) : launchWindow.data();
    if (!window)
        co_return;
    window->resize(scene.mini ? miniSize : mainSize);
    if (scene.mini)
        controller.setMiniMode(true);
}

void capture(const QString &mode, QQuickWindow *launchWindow, const QString &path) {
    const QList<QQuickWindow *> windows = quickWindows();
    const qsizetype chosen = windowToCapture(factsOf(windows), mode);
    QQuickWindow *window = chosen >= 0 ? windows.at(chosen) : launchWindow;
    if (!window)
        return;
    WindowCapture::writePng(*window, path);
}

} // namespace

qsizetype windowToSize(const QList<WindowFacts> &windows) {
    for (qsizetype i = 0; i < windows.size(); ++i) {
        if (windows.at(i).canBeMain && windows.at(i).size.width() > smallestSide)
            return i;
    }
    return -1;
}

qsizetype windowToCapture(const QList<WindowFacts> &windows, const QString &mode) {
    QList<qsizetype> candidates;
    for (qsizetype i = 0; i < windows.size(); ++i) {
        const WindowFacts &window = windows.at(i);
        if (window.visible && window.size.width() > smallestSide &&
            window.size.height() > smallestSide)
            candidates.append(i);
    }
    if (candidates.isEmpty())
        return -1;
    const auto byArea = [&](qsizetype a, qsizetype b) {
        return area(windows.at(a)) < area(windows.at(b));
    };
    // Both keep the first of equal windows.
    if (!mode.startsWith(QLatin1String("settings")))
        return *std::max_element(candidates.cbegin(), candidates.cend(), byArea);
    for (const qsizetype i : candidates) {
        if (isSettingsWindow(windows.at(i)))
            return i;
    }
    return *std::min_element(candidates.cbegin(), candidates.cend(), byArea);
}

int run(const QStringList &values, QQuickWindow *launchWindow) {
    const QString path = values.at(0);
    const QString mode = UiShotScene::modeOf(values);
    if (const std::optional<bool> light = UiShotScene::lightAppearance())
        DesktopColorScheme::shared().setOverride(*light);
    const QPointer<QQuickWindow> launch(launchWindow);
    QEventLoop loop;
    // Counted from here, not from the end of the staging, so the staging and the settings
    // window are always done by then.
    QTimer::singleShot(5s, &loop, [&] {
        capture(mode, launch.data(), path);
        loop.quit();
    });
    const QCoro::Task<> staging = stage(UiShotScene::forMode(mode), launch);
    loop.exec();
    return 0;
}

} // namespace UiShot
