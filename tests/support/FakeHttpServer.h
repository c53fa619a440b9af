#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QUrl>
#include <chrono>
#include <optional>

class QTcpSocket;

// One canned answer of the fake server. The body is written piece by piece, so a test decides
// where the client's reads may be split; the head always announces the whole body's length.
struct FakeHttpResponse {
    // How the connection ends once the pieces are written (or, for the last two, instead).
    enum class Ending {
        complete, // every piece written, then the connection closes
        drop,     // the connection is cut after `piecesBeforeEnding` pieces
        stall,    // after `piecesBeforeEnding` pieces nothing more comes; the connection stays open
    };

    int status = 200;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QList<QByteArray> pieces;
    std::chrono::milliseconds delayBeforeHead{0};
    std::chrono::milliseconds delayBetweenPieces{0};
    Ending ending = Ending::complete;
    int piecesBeforeEnding = 0;

    static FakeHttpResponse json(const QJsonObject &body, int status = 200);
    static FakeHttpResponse text(const QByteArray &body, int status);
    // Server-sent events: the body is cut into pieces of `pieceSize` bytes (all of it in one
    // piece when 0), written `delay` apart.
    static FakeHttpResponse sse(const QByteArray &body, int pieceSize = 0,
                                std::chrono::milliseconds delay = std::chrono::milliseconds{0});
    // Server-sent events written in the pieces given, `delay` apart.
    static FakeHttpResponse sse(const QList<QByteArray> &pieces,
                                std::chrono::milliseconds delay = std::chrono::milliseconds{0});

    QByteArray body() const;
};

// What the fake server received.
struct FakeHttpRequest {
    QByteArray method;
    QByteArray target;                     // path and query, as sent
    QHash<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;

    QString path() const;  // without the query
    QString query() const; // without the "?"
    QByteArray header(const QByteArray &name) const;
    QJsonObject jsonBody() const;
    // The whole request as one text, to check that something appears nowhere in it.
    QByteArray raw() const;
};

// A small HTTP/1.1 server on the loopback interface that answers each path from a queue of
// canned responses and records every request. One request per connection ("Connection: close").
class FakeHttpServer : public QObject {
    Q_OBJECT
public:
    explicit FakeHttpServer(QObject *parent = nullptr);

    // "http://127.0.0.1:<port>" followed by `path`.
    QString url(const QString &path = {}) const;

    // Answers for `path` (matched without the query), used in the order given. When a path's
    // queue is empty its default answers; without a default the answer is 404.
    void enqueue(const QString &path, const FakeHttpResponse &response);
    void setDefault(const QString &path, const FakeHttpResponse &response);

    const QList<FakeHttpRequest> &requests() const { return m_requests; }
    QList<FakeHttpRequest> requestsTo(const QString &path) const;

private:
    void acceptPending();
    QCoro::Task<> serve(QPointer<QTcpSocket> socket);
    FakeHttpResponse take(const QString &path);

    QTcpServer m_server;
    QHash<QString, QList<FakeHttpResponse>> m_queues;
    QHash<QString, FakeHttpResponse> m_defaults;
    QList<FakeHttpRequest> m_requests;
};
