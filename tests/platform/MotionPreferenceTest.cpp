/*
 * Exercises how the reduced-motion answer is chosen among an environment variable, GNOME's
 * animation switch and a settings portal. Desktop state is put in place before each preference is
 * constructed, since the starting answer is part of what is checked. Later changes go through
 * gsettings or a fake portal on the session bus, and a signal spy waits for the preference to
 * report them. The last test reads the same answer through QML.
 */
#include "platform/MotionPreference.h"
#include "support/QmlFixture.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QProcess>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");

// Returns void because gtest's ASSERT macros leave the function with a plain return. A failed
// assertion therefore ends this helper, not the test that called it.
void setGnomeAnimations(bool enabled) {
    QProcess gsettings;
    gsettings.start(QStringLiteral("gsettings"),
                    {QStringLiteral("set"), QStringLiteral("org.gnome.desktop.interface"),
                     QStringLiteral("enable-animations"),
                     enabled ? QStringLiteral("true") : QStringLiteral("false")});
    // Also returns false when the program could not be started, so the exit code is looked at only
    // for a process that really ran.
    ASSERT_TRUE(gsettings.waitForFinished(10000));
    ASSERT_EQ(gsettings.exitCode(), 0) << gsettings.readAllStandardError().toStdString();
}

// The settings portal on the test bus, on a connection of its own as another process would be,
// answering GNOME's switch and KDE's factor as a KDE portal does (the factor as text).
class FakeSettingsPortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    FakeSettingsPortal(bool animations, QString kdeFactor)
        : m_animations(animations)
        , m_kdeFactor(std::move(kdeFactor)) {
        // The object is exported before the name is claimed, so a client that reacts to the name
        // appearing already finds something to call.
        m_bus.registerObject(portalPath, this, QDBusConnection::ExportAllSlots);
        m_bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
    }
    ~FakeSettingsPortal() override {
        m_bus.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
        QDBusConnection::disconnectFromBus(m_bus.name());
    }

    // Builds the signal by hand, as the class declares none. The QDBusVariant wrapper makes the
    // third argument a D-Bus variant whatever type the value has, so text, a double and a bool
    // share one signature.
    void announce(const QString &group, const QString &key, const QVariant &value) {
        auto signal = QDBusMessage::createSignal(portalPath,
                                                 QStringLiteral("org.freedesktop.portal.Settings"),
                                                 QStringLiteral("SettingChanged"));
        signal << group << key << QVariant::fromValue(QDBusVariant(value));
        m_bus.send(signal);
    }

public Q_SLOTS:
    // The GNOME switch comes back as a variant inside a variant, the KDE factor in a single one,
    // so the reader has to unwrap both depths. Any key other than the GNOME switch gets the
    // factor.
    QDBusVariant Read(const QString &group, const QString &key) {
        if (group == u"org.gnome.desktop.interface" && key == u"enable-animations")
            return QDBusVariant(QVariant::fromValue(QDBusVariant(m_animations)));
        return QDBusVariant(m_kdeFactor);
    }

private:
    QDBusConnection m_bus =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-portal"));
    bool m_animations;
    QString m_kdeFactor;
};

} // namespace

TEST(MotionPreference, TheEnvironmentOverridesTheDesktop) {
    setGnomeAnimations(false);
    struct Case {
        const char *environment;
        bool reduced;
    };
    // The desktop asks for reduced motion throughout, so "0" is the case whose result departs from
    // it: animations are off, yet false is expected.
    for (const Case &c : {Case{"1", true}, Case{"0", false}, Case{"", true}, Case{"yes", true}}) {
        SCOPED_TRACE(c.environment);
        qputenv("NALIA_REDUCE_MOTION", c.environment);
        const MotionPreference preference;
        EXPECT_EQ(preference.reduceMotion(), c.reduced);
    }
}

TEST(MotionPreference, FollowsGnomeSettingsWithoutAPortal) {
    MotionPreference preference;
    ASSERT_FALSE(preference.reduceMotion());
    QSignalSpy changed(&preference, &MotionPreference::reduceMotionChanged);

    setGnomeAnimations(false);
    // wait() runs the event loop, through which the change notice reaches the preference.
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_TRUE(preference.reduceMotion());

    setGnomeAnimations(true);
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_FALSE(preference.reduceMotion());
}

TEST(MotionPreference, ThePortalDecidesAndIsFollowed) {
    // GNOME says off while the portal says on with factor 1.0, so the answer reveals which source
    // was used: true at first, false once the portal has replied.
    setGnomeAnimations(false);
    FakeSettingsPortal portal(true, QStringLiteral("1.0"));
    MotionPreference preference;
    QSignalSpy changed(&preference, &MotionPreference::reduceMotionChanged);
    // GNOME's own setting counts until the portal has answered, and then the portal does.
    ASSERT_TRUE(preference.reduceMotion());
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_FALSE(preference.reduceMotion());

    // The factor arrives here as text and below as a double, and both forms must be understood.
    // Zero means reduced motion, while 0.5 only shortens animations and does not count.
    portal.announce("org.kde.kdeglobals.KDE", "AnimationDurationFactor", QStringLiteral("0"));
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_TRUE(preference.reduceMotion());

    portal.announce("org.kde.kdeglobals.KDE", "AnimationDurationFactor", 0.5);
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_FALSE(preference.reduceMotion());

    // The last factor announced was 0.5, so GNOME's switch alone must be enough to turn reduced
    // motion on.
    portal.announce("org.gnome.desktop.interface", "enable-animations", false);
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_TRUE(preference.reduceMotion());
}

TEST(MotionPreference, ViewsReadTheProgramsPreference) {
    qputenv("NALIA_REDUCE_MOTION", "1");
    auto view = QmlFixture::fromSource(
        "import QtQml\nimport Nalia\nQtObject { property bool reduced: "
        "MotionPreference.reduceMotion; property bool themeReduced: Theme.reduceMotion }");
    // Checked before root() is used, so a QML error is reported with its text.
    ASSERT_TRUE(view->ok()) << view->errors().toStdString();
    EXPECT_TRUE(view->root()->property("reduced").toBool());
    EXPECT_TRUE(view->root()->property("themeReduced").toBool());
    EXPECT_TRUE(MotionPreference::shared().reduceMotion());
}

#include "MotionPreferenceTest.moc"
