#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

// One companion per data folder: a later launch finds the running one, asks it to show its
// window, and ends. The two meet on a local socket in the user's runtime folder, named after
// the data folder and open to this user only.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    explicit SingleInstance(const QString &dataFolder, QObject *parent = nullptr);

    // When another instance runs for the folder, asks it to show itself and answers true.
    bool handOver();
    // Waits for later launches; false when the socket cannot be opened (then every launch
    // runs on its own).
    bool listen();

    QString socketName() const { return m_name; }

Q_SIGNALS:
    // A later launch asked to see the companion.
    void showRequested();

private:
    void accept();

    QString m_name;
    QLocalServer m_server;
};
