/*
 * Each connection collects its bytes until the request header is complete, then gets the one
 * stored body and is closed. Sockets are released when they disconnect.
 */
#include "CatalogServer.h"

#include <QTcpSocket>

CatalogServer::CatalogServer(QByteArray body)
    : m_body(std::move(body)) {
    // No port is given, so the system picks a free one, which baseUrl reads afterwards.
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                // The entry goes before the socket does, so no key points to a deleted object.
                m_pending.remove(socket);
                socket->deleteLater();
            });
        }
    });
}

QUrl CatalogServer::baseUrl() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()));
}

void CatalogServer::redirectCatalog() const {
    qputenv("NALIA_ITUNES_URL", baseUrl().toString().toUtf8());
}

void CatalogServer::answer(QTcpSocket *socket) {
    QByteArray &request = m_pending[socket];
    request += socket->readAll();
    // A request may arrive in pieces; the blank line marks the end of its header.
    if (!request.contains("\r\n\r\n"))
        return;
    const QList<QByteArray> requestLine = request.left(request.indexOf("\r\n")).split(' ');
    // This ends the life of the reference above, so the request line is copied out first.
    m_pending.remove(socket);
    if (requestLine.size() >= 2)
        m_targets.append(QString::fromUtf8(requestLine[1]));
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n"
                  "Content-Length: " +
                  QByteArray::number(m_body.size()) + "\r\n\r\n" + m_body);
    socket->disconnectFromHost();
}
