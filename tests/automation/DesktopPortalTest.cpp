/*
 * Checks the two desktop portal clients, appearance and screenshots, against fakes that the test
 * process serves on its own session bus. A screenshot takes two steps: the method call returns a
 * request path, and a later Response signal on that path carries the address of the saved picture.
 * The client then has to move that picture to the place the caller wanted.
 */
#include "platform/Appearance.h"
#include "platform/ScreenCapture.h"
#include "support/FakeSettingsPortal.h"
#include "support/TestSupport.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

using TestSupport::await;

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");

// Owns the portal's name on the test bus for as long as it lives.
void registerPortal(QObject *object) {
    // The name is claimed last, so nobody can reach the service before its object answers.
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.registerObject(portalPath, object, QDBusConnection::ExportAllSlots);
    bus.registerService(portalService);
}

// The screenshot portal: saves a small picture of its own, replies with the request path and
// then announces the picture's address on that request, as the real portal does.
class FakeScreenshotPortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")

public:
    explicit FakeScreenshotPortal(QString savedPath)
        : m_savedPath(std::move(savedPath)) {
        registerPortal(this);
    }

public Q_SLOTS:
    // The request path is built from the caller's bus name and its token, as the portal convention
    // demands: ":1.42" with token "t" ends in "/request/1_42/t". A client can therefore work out
    // the path and subscribe before it makes the call.
    QDBusObjectPath Screenshot(const QString &, const QVariantMap &options) {
        QString sender = message().service().mid(1);
        sender.replace(u'.', u'_');
        const QString request = portalPath + QStringLiteral("/request/") + sender + u'/' +
                                options.value(QStringLiteral("handle_token")).toString();
        QImage picture(32, 24, QImage::Format_RGB32);
        picture.fill(Qt::magenta);
        picture.save(m_savedPath, "PNG");
        // The delay lets the method reply leave before the signal. With this object as context,
        // the timer is dropped if the portal is destroyed first.
        QTimer::singleShot(10, this, [this, request] {
            auto response = QDBusMessage::createSignal(
                request, QStringLiteral("org.freedesktop.portal.Request"),
                QStringLiteral("Response"));
            // Zero means success in a portal response. It has to be unsigned, because the signal's
            // first argument is of D-Bus type "u".
            response << 0u
                     << QVariantMap{
                            {QStringLiteral("uri"), QUrl::fromLocalFile(m_savedPath).toString()}};
            QDBusConnection::sessionBus().send(response);
        });
        return QDBusObjectPath(request);
    }

private:
    QString m_savedPath;
};

} // namespace

TEST(DesktopPortal, AppearanceIsReadFromTheSettingsPortal) {
    const FakeSettingsPortal portal(1); // prefer dark
    EXPECT_EQ(await(Appearance::isDark()), true);
}

TEST(DesktopPortal, ScreenshotIsMovedFromWhereThePortalSavedIt) {
    const QString saved = QDir::homePath() + QStringLiteral("/portal-shot.png");
    const QString wanted = QDir::homePath() + QStringLiteral("/Desktop/shot.png");
    const FakeScreenshotPortal portal(saved);
    EXPECT_TRUE(await(ScreenCapture::captureThroughPortal(wanted)));
    // The size matches the picture the fake drew. A missing or unreadable file would load as a
    // null image with size 0 by 0.
    EXPECT_EQ(QImage(wanted).size(), QSize(32, 24));
    // Together with the check above, this tells a move from a copy.
    EXPECT_FALSE(QFile::exists(saved));
}

#include "DesktopPortalTest.moc"
