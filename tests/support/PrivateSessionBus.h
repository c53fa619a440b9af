#pragma once

#include <QMap>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A session bus of the test's own (dbus-daemon), which becomes this process's session bus:
// it must be made before anything in the process has used D-Bus. It offers to start each name
// of `activatable` with its command line, as the desktop's bus offers its services.
class PrivateSessionBus {
public:
    explicit PrivateSessionBus(const QMap<QString, QString> &activatable = {});
    ~PrivateSessionBus();

    bool running() const { return !m_address.isEmpty(); }

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
};
