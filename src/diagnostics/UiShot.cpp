#include "diagnostics/UiShot.h"

#include "controller/NaliaController.h"
#include "diagnostics/UiShotScene.h"
#include "diagnostics/WindowCapture.h"
#include "platform/DesktopColorScheme.h"

#include <QCoroTask>
#include <QCoroTimer>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QQuickWindow>
#include <algorithm>

using namespace std::chrono_literals;

namespace UiShot {

namespace {

constexpr int smallestSide = 300;
const QSize mainSize(1100, 760);
const QSize miniSize(360, 520);
constexpr std::chrono::milliseconds captureDelay = 5s;
// How much longer than the capture delay a window may take to reach its size.
constexpr std::chrono::seconds sizeWaitLimit = 10s;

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

// The window the staging sized, and the size it asked for.
struct Sizing {
    QPointer<QQuickWindow> window;
    QSize size;
};

QCoro::Task<Sizing> stage(UiShotScene scene, QPointer<QQuickWindow> launchWindow) {
    NaliaController &controller = NaliaController::shared();
    scene.stage(controller);
    co_await QCoro::sleepFor(400ms);
    const QList<QQuickWindow *> windows = quickWindows();
    const qsizetype chosen = windowToSize(factsOf(windows));
    QQuickWindow *window = chosen >= 0 ? windows.at(chosen) : launchWindow.data();
    if (!window)
        co_return Sizing{};
    // The mini form lowers the window's smallest size: before it, the mini size is too small.
    if (scene.mini)
        controller.setMiniMode(true);
    const QSize size = scene.mini ? miniSize : mainSize;
    window->resize(size);
    co_return Sizing{window, size};
}

// The picture is taken once it shows the whole window at its size: a busy display server
// answers a resize late, and until then the window draws into its old surface.
bool hasItsSize(const QQuickWindow &window, const QImage &image, const Sizing &sizing) {
    if (&window == sizing.window.data() && window.size() != sizing.size)
        return false;
    return image.size() == window.size() * window.devicePixelRatio();
}

QCoro::Task<> capture(QString mode, QPointer<QQuickWindow> launchWindow, QString path,
                      Sizing sizing) {
    const QDeadlineTimer limit(sizeWaitLimit);
    while (true) {
        const QList<QQuickWindow *> windows = quickWindows();
        const qsizetype chosen = windowToCapture(factsOf(windows), mode);
        QQuickWindow *window = chosen >= 0 ? windows.at(chosen) : launchWindow.data();
        if (!window)
            co_return;
        const QImage image = window->grabWindow();
        if (hasItsSize(*window, image, sizing)) {
            WindowCapture::writePng(image, path);
            co_return;
        }
        if (limit.hasExpired()) {
            qWarning("The window did not take its size in time; no picture was written.");
            co_return;
        }
        co_await QCoro::sleepFor(100ms);
    }
}

QCoro::Task<> shoot(QString mode, QPointer<QQuickWindow> launchWindow, QString path) {
    QElapsedTimer clock;
    clock.start();
    const Sizing sizing = co_await stage(UiShotScene::forMode(mode), launchWindow);
    // Counted from the start, not from the end of the staging, so the staging and the
    // settings window are always done by then.
    const auto staged = std::chrono::milliseconds(clock.elapsed());
    co_await QCoro::sleepFor(std::max(captureDelay - staged, std::chrono::milliseconds(0)));
    co_await capture(mode, launchWindow, path, sizing);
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
    QCoro::waitFor(shoot(mode, launchWindow, path));
    return 0;
}

} // namespace UiShot
