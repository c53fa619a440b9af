/*
 * Accepts loopback connections and runs one coroutine for each, which reads a request, records it,
 * picks a canned response and plays it back with the delays and the ending it asks for. Responses
 * must be queued or set as default before the request has been read, because that is when one is
 * taken. The coroutines share the server's queues, defaults and request list, and they hold
 * guarded pointers because socket and server can be deleted while they wait.
 */
#include "support/FakeHttpServer.h"

#include <QCoroAbstractSocket>
#include <QCoroTimer>
#include <QJsonDocument>
#include <QTcpSocket>

using namespace std::chrono_literals;

namespace {

constexpr auto requestReadTimeout = 5s;

// The index just past the blank line that ends the head, or -1 while it is incomplete.
qsizetype endOfHead(const QByteArray &buffer) {
    // For "GET / HTTP/1.1\r\n\r\n" the blank line is found at 14 and the result is 18, where the
    // body would start.
    const qsizetype blank = buffer.indexOf("\r\n\r\n");
    return blank < 0 ? -1 : blank + 4;
}

// Called with everything received so far after each read; nullopt means that the head or the body
// is still incomplete and reading must go on.
std::optional<FakeHttpRequest> parseRequest(const QByteArray &buffer) {
    const qsizetype headEnd = endOfHead(buffer);
    if (headEnd < 0)
        return std::nullopt;
    // Cutting off the last four bytes avoids empty lines at the end. Splitting at "\n" leaves a
    // "\r" on the lines, which the trimmed() calls remove.
    const QList<QByteArray> lines = buffer.left(headEnd - 4).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    FakeHttpRequest request;
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                   lines[i].mid(colon + 1).trimmed());
    }
    // A missing header converts to 0, so a request without a body is complete at its blank line.
    // With a length of 5 and 3 body bytes received, the caller reads on.
    const qsizetype length = request.header("content-length").toLongLong();
    if (buffer.size() - headEnd < length)
        return std::nullopt;
    request.body = buffer.mid(headEnd, length);
    return request;
}

QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 404:
        return "Not Found";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

QByteArray head(const FakeHttpResponse &response) {
    QByteArray text = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                      reasonPhrase(response.status) + "\r\n";
    for (const auto &[name, value] : response.headers)
        text += name + ": " + value + "\r\n";
    // Counted over all pieces, even those an early ending will hold back, so the client can tell
    // that the body was cut short.
    text += "Content-Length: " + QByteArray::number(response.body().size()) + "\r\n";
    text += "Connection: close\r\n\r\n";
    return text;
}

} // namespace

FakeHttpResponse FakeHttpResponse::json(const QJsonObject &body, int status) {
    FakeHttpResponse response;
    response.status = status;
    response.headers = {{"Content-Type", "application/json"}};
    response.pieces = {QJsonDocument(body).toJson(QJsonDocument::Compact)};
    return response;
}

FakeHttpResponse FakeHttpResponse::text(const QByteArray &body, int status) {
    FakeHttpResponse response;
    response.status = status;
    response.headers = {{"Content-Type", "text/plain; charset=utf-8"}};
    response.pieces = {body};
    return response;
}

FakeHttpResponse FakeHttpResponse::sse(const QByteArray &body, int pieceSize,
                                       std::chrono::milliseconds delay) {
    // The step is at least 1, so the loop ends even for an empty body, which gives no pieces. Ten
    // bytes with a piece size of 4 become pieces of 4, 4 and 2.
    const qsizetype step = pieceSize > 0 ? pieceSize : qMax<qsizetype>(body.size(), 1);
    QList<QByteArray> pieces;
    for (qsizetype at = 0; at < body.size(); at += step)
        pieces.append(body.mid(at, step));
    return sse(pieces, delay);
}

FakeHttpResponse FakeHttpResponse::sse(const QList<QByteArray> &pieces,
                                       std::chrono::milliseconds delay) {
    FakeHttpResponse response;
    response.headers = {{"Content-Type", "text/event-stream"}};
    response.pieces = pieces;
    response.delayBetweenPieces = delay;
    return response;
}

QByteArray FakeHttpResponse::body() const {
    QByteArray whole;
    for (const QByteArray &piece : pieces)
        whole += piece;
    return whole;
}

QString FakeHttpRequest::path() const {
    const qsizetype mark = target.indexOf('?');
    return QString::fromUtf8(mark < 0 ? target : target.left(mark));
}

QString FakeHttpRequest::query() const {
    const qsizetype mark = target.indexOf('?');
    return mark < 0 ? QString() : QString::fromUtf8(target.mid(mark + 1));
}

QByteArray FakeHttpRequest::header(const QByteArray &name) const {
    return headers.value(name.toLower());
}

QJsonObject FakeHttpRequest::jsonBody() const {
    return QJsonDocument::fromJson(body).object();
}

QByteArray FakeHttpRequest::raw() const {
    // Rebuilt from the parsed parts: header names are in lower case and in hash order, so this is
    // not a byte-for-byte copy of what arrived.
    QByteArray text = method + ' ' + target + "\r\n";
    for (auto it = headers.cbegin(); it != headers.cend(); ++it)
        text += it.key() + ": " + it.value() + "\r\n";
    return text + "\r\n" + body;
}

FakeHttpServer::FakeHttpServer(QObject *parent)
    : QObject(parent) {
    connect(&m_server, &QTcpServer::newConnection, this, &FakeHttpServer::acceptPending);
    // No port is given, so the system picks a free one and url() has to ask the server for it.
    if (!m_server.listen(QHostAddress::LocalHost))
        qFatal("fake HTTP server: cannot listen on the loopback interface");
}

QString FakeHttpServer::url(const QString &path) const {
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()) + path;
}

void FakeHttpServer::enqueue(const QString &path, const FakeHttpResponse &response) {
    m_queues[path].append(response);
}

void FakeHttpServer::setDefault(const QString &path, const FakeHttpResponse &response) {
    m_defaults.insert(path, response);
}

QList<FakeHttpRequest> FakeHttpServer::requestsTo(const QString &path) const {
    QList<FakeHttpRequest> matching;
    for (const FakeHttpRequest &request : m_requests) {
        if (request.path() == path)
            matching.append(request);
    }
    return matching;
}

void FakeHttpServer::acceptPending() {
    // One signal can stand for several waiting connections, so all of them are taken. serve()
    // returns at its first wait, which lets connections overlap.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        // Ties the socket's life to this object: when the server is destroyed the socket goes too,
        // and the guarded pointer in serve() turns null.
        socket->setParent(this);
        serve(socket);
    }
}

FakeHttpResponse FakeHttpServer::take(const QString &path) {
    QList<FakeHttpResponse> &queue = m_queues[path];
    // A queued response is used up by one request, while a default is copied and can answer any
    // number of them.
    if (!queue.isEmpty())
        return queue.takeFirst();
    return m_defaults.value(path, FakeHttpResponse::text("no canned response", 404));
}

QCoro::Task<> FakeHttpServer::serve(QPointer<QTcpSocket> socket) {
    QPointer<FakeHttpServer> self(this);
    QByteArray buffer;
    std::optional<FakeHttpRequest> request;
    while (!request) {
        // Bytes may already be there before the wait starts; they are read at once instead of
        // waiting for a further signal.
        if (!socket->bytesAvailable() &&
            !co_await qCoro(socket.data()).waitForReadyRead(requestReadTimeout)) {
            if (socket)
                socket->deleteLater();
            co_return;
        }
        // Either object may have gone during the wait, and the code below uses both.
        if (!socket || !self)
            co_return;
        const QByteArray piece = socket->readAll();
        // A client that went away before its request was whole leaves nothing more to read.
        if (piece.isEmpty() && socket->state() != QAbstractSocket::ConnectedState) {
            socket->deleteLater();
            co_return;
        }
        buffer += piece;
        request = parseRequest(buffer);
    }
    // Recorded before any delay or ending, so a test sees the request even if its response stalls.
    m_requests.append(*request);
    const FakeHttpResponse response = take(request->path());

    if (response.delayBeforeHead > 0ms)
        co_await QCoro::sleepFor(response.delayBeforeHead);
    // After take() only the socket and local copies are used, so checking the socket after each
    // wait is enough.
    if (!socket)
        co_return;
    socket->write(head(response));
    const bool endsEarly = response.ending != FakeHttpResponse::Ending::complete;
    for (qsizetype i = 0; i < response.pieces.size(); ++i) {
        // With piecesBeforeEnding at 2, pieces 0 and 1 are written and the loop stops at 2; with 0
        // only the head goes out.
        if (endsEarly && i == response.piecesBeforeEnding)
            break;
        if (i > 0 && response.delayBetweenPieces > 0ms)
            co_await QCoro::sleepFor(response.delayBetweenPieces);
        if (!socket)
            co_return;
        socket->write(response.pieces[i]);
        // Pushes the piece out now, so that it is not held back and joined with the next one.
        socket->flush();
    }
    switch (response.ending) {
    case FakeHttpResponse::Ending::complete:
        socket->disconnectFromHost();
        break;
    case FakeHttpResponse::Ending::drop:
        // abort() closes at once and discards unsent data, whereas disconnectFromHost() above
        // first lets pending data be written.
        socket->abort();
        socket->deleteLater();
        break;
    case FakeHttpResponse::Ending::stall:
        break; // closed by the client, or with the server
    }
}
