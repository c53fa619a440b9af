/*
 * Saves a picture of the screen to a given path. Under X11 it grabs the primary screen directly;
 * on other platforms it asks the desktop portal, waits for its answer and moves the file it saved.
 * Each failure on the way ends in false.
 */
#include "platform/ScreenCapture.h"

#include "platform/PortalRequest.h"

#include <QCoroDBus>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QRandomGenerator>
#include <QScreen>
#include <QUrl>

namespace {

constexpr int portalCallTimeoutMs = 5000;
// The portal may ask the user first, so its answer can take a while.
constexpr std::chrono::seconds portalAnswerLimit{60};

bool grabScreen(const QString &path) {
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return false;
    // Window 0 stands for the whole screen.
    const QPixmap picture = screen->grabWindow(0);
    return !picture.isNull() && picture.save(path, "PNG");
}

bool moveFile(const QString &from, const QString &to) {
    // QFile::rename does not overwrite, so an earlier file at the target has to go first.
    QFile::remove(to);
    if (QFile::rename(from, to))
        return true;
    // False also when the copy worked but the source could not be removed.
    return QFile::copy(from, to) && QFile::remove(from);
}

} // namespace

namespace ScreenCapture {

QCoro::Task<bool> captureThroughPortal(QString path) {
    // A fresh token gives each request its own object path, so answers do not mix.
    const QString token =
        QStringLiteral("nalia_shot_") + QString::number(QRandomGenerator::global()->generate());
    // Must exist before the call is sent, or a quick Response could be lost.
    PortalRequest request(token);
    auto call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.portal.Desktop"),
                                               QStringLiteral("/org/freedesktop/portal/desktop"),
                                               QStringLiteral("org.freedesktop.portal.Screenshot"),
                                               QStringLiteral("Screenshot"));
    call << QString()
         << QVariantMap{{QStringLiteral("handle_token"), token},
                        {QStringLiteral("interactive"), false}};
    const QDBusMessage reply =
        co_await QDBusConnection::sessionBus().asyncCall(call, portalCallTimeoutMs);
    // The reply only confirms the request; errors and timeouts end here, and the picture's address
    // comes with the later answer.
    if (reply.type() != QDBusMessage::ReplyMessage)
        co_return false;

    const auto answer = co_await request.answer(portalAnswerLimit);
    if (!answer || answer->response != 0)
        co_return false;
    // A missing address gives an empty URL, which is not a local file, so the result is false.
    const QUrl saved(answer->results.value(QStringLiteral("uri")).toString());
    co_return saved.isLocalFile() && moveFile(saved.toLocalFile(), path);
}

QCoro::Task<bool> captureTo(QString path) {
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        co_return grabScreen(path);
    co_return co_await captureThroughPortal(path);
}

} // namespace ScreenCapture
