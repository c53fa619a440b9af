/*
 * Starts a separate D-Bus daemon from a configuration written to a temporary folder and points
 * this process's session bus address at it. Code under test must connect after construction, since
 * the address is only set at its end.
 */
#include "support/PrivateSessionBus.h"

#include "support/TestSupport.h"

#include <QDir>

PrivateSessionBus::PrivateSessionBus(const QMap<QString, QString> &activatable) {
    const QString services = m_dir.filePath(QStringLiteral("services"));
    QDir().mkpath(services);
    // Each entry maps a bus name to the command the daemon runs when that name is first needed.
    for (auto it = activatable.begin(); it != activatable.end(); ++it)
        TestSupport::writeFile(QDir(services).filePath(it.key() + QStringLiteral(".service")),
                               "[D-BUS Service]\nName=" + it.key().toUtf8() +
                                   "\nExec=" + it.value().toUtf8() + "\n");
    const QString config = m_dir.filePath(QStringLiteral("bus.conf"));
    TestSupport::writeFile(config, R"(<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=)" + m_dir.path().toUtf8() +
                                       R"(</listen>
  <servicedir>)" + services.toUtf8() + R"(</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)");
    // Without forking, the daemon stays the direct child that the destructor terminates. Its
    // address is printed to standard output, where it is read below.
    m_daemon.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                    QStringLiteral("--print-address=1")});
    // Output can arrive in parts, so this waits for a whole line, or until five seconds pass
    // without new data.
    while (m_daemon.waitForReadyRead(5000) && !m_daemon.canReadLine()) {
    }
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    if (!m_address.isEmpty())
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
}

PrivateSessionBus::~PrivateSessionBus() {
    m_daemon.terminate();
    m_daemon.waitForFinished(3000);
}
