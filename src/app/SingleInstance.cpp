#include "app/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace {

const QByteArray showRequest = QByteArrayLiteral("show\n");
constexpr int timeoutMs = 1000;
// How long a launch waits for the process holding the folder to open its socket: that
// happens right after it took the lock, so only a process that hangs takes longer.
constexpr int claimLimitMs = 10000;
constexpr int claimRetryMs = 50;

QString nameFor(const QString &dataFolder) {
    const QByteArray folder = QDir(dataFolder).absolutePath().toUtf8();
    return QStringLiteral("nalia-") +
           QString::fromLatin1(
               QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(16));
}

QString runtimeFolder() {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

} // namespace

SingleInstance::SingleInstance(const QString &dataFolder, QObject *parent)
    : QObject(parent)
    , m_name(QDir(runtimeFolder()).filePath(nameFor(dataFolder)))
    , m_lock(m_name + QStringLiteral(".lock")) {
    // Only a lock whose process has ended is taken over, however old it is.
    m_lock.setStaleLockTime(0);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::accept);
}

SingleInstance::Claim SingleInstance::claim() {
    QElapsedTimer waited;
    waited.start();
    do {
        // A lock that cannot be made at all settles nothing: this launch runs, as every
        // launch does where the socket cannot be opened either.
        if (m_lock.tryLock(0) || m_lock.error() != QLockFile::LockFailedError) {
            listen();
            return Claim::first;
        }
        if (handOver())
            return Claim::handedOver;
        QThread::msleep(claimRetryMs);
    } while (waited.elapsed() < claimLimitMs);
    return Claim::unanswered;
}

bool SingleInstance::handOver() {
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(showRequest);
    return socket.waitForBytesWritten(timeoutMs);
}

bool SingleInstance::listen() {
    if (m_server.listen(m_name))
        return true;
    // No instance answered, so the socket is left over from one that ended without closing it.
    QLocalServer::removeServer(m_name);
    return m_server.listen(m_name);
}

void SingleInstance::accept() {
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            while (socket->canReadLine()) {
                if (socket->readLine() == showRequest)
                    Q_EMIT showRequested();
            }
        });
    }
}
