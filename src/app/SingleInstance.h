#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

// One companion per data folder: a later launch finds the running one, asks it to show its
// window, and ends. The two meet on a local socket in the user's runtime folder, named after
// the data folder and open to this user only. Which of two launches runs is settled by a lock
// file beside the socket, taken atomically, so launches started together cannot both run.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum class Claim {
        first,      // this process runs the companion and answers later launches
        handedOver, // the running companion was asked to show itself: this process ends
        unanswered, // another process holds the folder but did not answer in time
    };

    explicit SingleInstance(const QString &dataFolder, QObject *parent = nullptr);

    // Takes the folder for this process, or hands over to the process that has it, waiting
    // while that one is still opening its socket.
    Claim claim();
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
    QLockFile m_lock;
    QLocalServer m_server;
};
