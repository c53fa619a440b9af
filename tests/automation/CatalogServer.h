#pragma once

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

// A loopback stand-in for the music catalog's search service: answers every request with
// one JSON body and records the request targets ("/search?term=…").
class CatalogServer : public QObject {
    Q_OBJECT
public:
    explicit CatalogServer(QByteArray body);

    void setBody(QByteArray body) { m_body = std::move(body); }
    // The base address to put into NALIA_ITUNES_URL.
    QUrl baseUrl() const;
    // Points the program's catalog searches at this server (read once per process).
    void redirectCatalog() const;
    const QStringList &targets() const { return m_targets; }

private:
    void answer(QTcpSocket *socket);

    QTcpServer m_server;
    QByteArray m_body;
    QStringList m_targets;
    QHash<QTcpSocket *, QByteArray> m_pending;
};
