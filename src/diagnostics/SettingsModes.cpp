/*
 * Exercises the app icon and the settings window and leaves results that can be inspected
 * afterwards as text or as a picture. The icon test selects themes through the shared
 * AppIconManager and, after a pause, reads back the places where the icon shows, reducing each
 * image to an average colour so that they can be compared in one line. The settings capture builds
 * its own QML engine and window, then runs a local event loop until a timer has taken the picture.
 */
#include "diagnostics/SettingsModes.h"

#include "core/UserDefaults.h"
#include "diagnostics/WindowCapture.h"
#include "platform/DesktopColorScheme.h"
#include "settings/AppIconManager.h"
#include "settings/SettingsWindowHost.h"

#include <QColorSpace>
#include <QCoroTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <chrono>

namespace {

using namespace std::chrono_literals;

constexpr auto settleTime = 600ms;
constexpr auto captureDelay = 2s;
const QSize shotSize(560, 620);

QString flagText(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// The window icon as the windows show it, at its largest size.
QImage windowIconImage() {
    const QIcon icon = QGuiApplication::windowIcon();
    const QList<QSize> sizes = icon.availableSizes();
    // With no sizes to offer, the null image returned here appears as "nil" in the report.
    return sizes.isEmpty() ? QImage() : icon.pixmap(sizes.constLast()).toImage();
}

QString themeLine(const AppIconTheme &theme, bool set) {
    AppIconManager &icons = AppIconManager::shared();
    return theme.id + QStringLiteral(": setIcon=") + flagText(set) +
           QStringLiteral(" customIconFile=") + flagText(icons.entryHasCustomIcon()) +
           QStringLiteral(" saved=") + UserDefaults::appIcon().value_or(QStringLiteral("-")) +
           QStringLiteral(" dockAvgRGB=") + SettingsModes::colourFingerprint(windowIconImage()) +
           QStringLiteral(" themeAvgRGB=") + SettingsModes::colourFingerprint(icons.image(theme)) +
           QStringLiteral(" finderAvgRGB=") + SettingsModes::colourFingerprint(icons.entryImage()) +
           QStringLiteral(" status='") + icons.status() + QLatin1Char('\'');
}

} // namespace

namespace SettingsModes {

// Nothing puts the earlier theme back, so the last id in the list stays selected. An empty list
// gives just the bundle line.
QCoro::Task<QString> appIconTest(QStringList themeIDs) {
    QStringList lines{QStringLiteral("bundle=") + AppIconManager::shared().entryPath()};
    for (const QString &id : themeIDs) {
        const AppIconTheme &theme = AppIconTheme::byID(id);
        const bool set = AppIconManager::shared().select(theme);
        co_await QCoro::sleepFor(settleTime);
        // The line is built after the pause because themeLine reads the icon's current state; only
        // the result of select is carried over from before it.
        lines.append(themeLine(theme, set));
    }
    co_return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

int settingsShot(const QString &path, const QString &tab, const QString &appearance) {
    // Set before the engine and window exist, so the settings are created in the requested look.
    DesktopColorScheme::shared().setOverride(appearance == QLatin1String("light"));
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    // Declared after the engine it refers to, so it is destroyed first.
    SettingsWindowHost host(engine);
    if (!host.open(tab.isEmpty() ? QStringLiteral("appearance") : tab))
        return 0;
    QQuickWindow *window = host.window();
    window->setTitle(QStringLiteral("Appearance"));
    window->setMinimumSize(shotSize);
    window->setGeometry(QRect(QPoint(80, 80), shotSize));

    QEventLoop loop;
    // The lambda refers to local variables, which stay alive because exec blocks until quit. The
    // loop is ended whether or not the capture was written.
    QTimer::singleShot(captureDelay, &loop, [&] {
        WindowCapture::writePng(*window, path);
        loop.quit();
    });
    loop.exec();
    return 0;
}

QString colourFingerprint(const QImage &image) {
    if (image.isNull())
        return QStringLiteral("nil");
    // Works on a copy because the conversion changes the image in place; an image without a valid
    // colour space is used as it is.
    QImage source = image;
    if (source.colorSpace().isValid() && source.colorSpace() != QColorSpace::SRgb)
        source.convertToColorSpace(QColorSpace::SRgb);
    QImage small(8, 8, QImage::Format_ARGB32);
    // A new QImage has undefined contents, so it is cleared before drawing. Pixels that stay fully
    // transparent count as 0,0,0 and darken the average.
    small.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&small);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(0, 0, 8, 8), source);
    }
    long red = 0, green = 0, blue = 0;
    for (int y = 0; y < 8; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(small.constScanLine(y));
        for (int x = 0; x < 8; ++x) {
            red += qRed(row[x]);
            green += qGreen(row[x]);
            blue += qBlue(row[x]);
        }
    }
    // 64 is the number of pixels, so a red sum of 8191 gives 127.
    return QStringLiteral("%1,%2,%3").arg(red / 64).arg(green / 64).arg(blue / 64);
}

} // namespace SettingsModes
