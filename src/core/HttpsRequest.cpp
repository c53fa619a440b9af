/*
 * Collects the URL, headers, body, key and stop token in a value, then runs the exchange as a
 * coroutine on Qt's network classes. The send variants all end in exchange(), which checks the
 * address when a key is set, starts the request and loops over the reply's activity until it has
 * finished. A transport failure is put into words only after that loop. The coroutines work on
 * their own copy of the request, so the builder may be gone before the answer comes.
 */
#include "core/HttpsRequest.h"

#include "core/KeyedAddress.h"
#include "core/RedactedText.h"
#include "core/ReplyActivity.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

namespace {

const QString cancelledText = QStringLiteral("The request was cancelled.");

HttpsAnswer failedAnswer(const QString &failure, bool cancelled = false) {
    HttpsAnswer answer;
    answer.failure = failure;
    answer.cancelled = cancelled;
    return answer;
}

int httpStatus(const QNetworkReply &reply) {
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// Whether `reply` failed below HTTP (no connection, time-out, cut off), as opposed to an
// answer with an error status.
bool failedInTransport(const QNetworkReply &reply) {
    // Qt numbers network and proxy failures below 200; the higher ranges mirror HTTP statuses.
    const QNetworkReply::NetworkError error = reply.error();
    // A 404 is error 203 with status 404 and so counts as an answer, while a connection cut after
    // a 200 header has an error below 200 and counts as a failure although a status came.
    return error != QNetworkReply::NoError && (httpStatus(reply) == 0 || error < 200);
}

// The transport error of `reply` in words, without the address's query or user part.
QString transportError(const QNetworkReply &reply, bool stopped) {
    // Checked first, because abort() also ends a reply with OperationCanceledError, which would
    // read as a time-out below.
    if (stopped)
        return cancelledText;
    // A transfer time-out surfaces as a cancelled operation; say what happened instead.
    if (reply.error() == QNetworkReply::OperationCanceledError ||
        reply.error() == QNetworkReply::TimeoutError)
        return QStringLiteral("The request timed out.");
    QString text = reply.errorString();
    const QUrl url = reply.url();
    const QString shown = url.toDisplayString(QUrl::RemoveQuery | QUrl::RemoveUserInfo);
    text.replace(url.toString(), shown);
    text.replace(url.toDisplayString(), shown);
    return text;
}

} // namespace

HttpsRequest HttpsRequest::get(const QUrl &url, std::chrono::milliseconds idleTimeout) {
    HttpsRequest request;
    request.m_url = url;
    request.m_idleTimeout = idleTimeout;
    return request;
}

HttpsRequest HttpsRequest::postJson(const QUrl &url, const QByteArray &json,
                                    std::chrono::milliseconds idleTimeout) {
    return post(url, json, QByteArrayLiteral("application/json"), idleTimeout);
}

HttpsRequest HttpsRequest::post(const QUrl &url, const QByteArray &body,
                                const QByteArray &contentType,
                                std::chrono::milliseconds idleTimeout) {
    HttpsRequest request = get(url, idleTimeout);
    request.m_post = true;
    request.m_body = body;
    request.m_headers.append({QByteArrayLiteral("Content-Type"), contentType});
    return request;
}

// Headers are applied in this order and setRawHeader() replaces an earlier one of the same name,
// so a later Content-Type overrides the one from post().
HttpsRequest &HttpsRequest::withHeader(const QByteArray &name, const QByteArray &value) {
    m_headers.append({name, value});
    return *this;
}

// Keeps the key besides the header, since exchange() uses it to check the address, limit redirects
// and mask failure texts; a key passed through withHeader() gets none of this.
HttpsRequest &HttpsRequest::withKey(const QByteArray &name, const QString &key,
                                    const QByteArray &prefix) {
    m_key = key;
    return withHeader(name, prefix + key.toUtf8());
}

HttpsRequest &HttpsRequest::stoppedBy(std::stop_token token) {
    m_stop = std::move(token);
    return *this;
}

QCoro::Task<HttpsAnswer> HttpsRequest::send(QNetworkAccessManager &network,
                                            BodyHandler onBody) const {
    return exchange(*this, network, std::move(onBody));
}

QCoro::Task<HttpsAnswer> HttpsRequest::send() const {
    return exchangeAlone(*this);
}

HttpsAnswer HttpsRequest::sendAndWait() const {
    return QCoro::waitFor(send());
}

QCoro::Task<HttpsAnswer> HttpsRequest::exchangeAlone(HttpsRequest request) {
    QNetworkAccessManager network;
    // Awaited here rather than handing back the inner task, so that `network` lives in this frame
    // until the answer is complete.
    co_return co_await exchange(std::move(request), network, {});
}

QCoro::Task<HttpsAnswer>
HttpsRequest::exchange(HttpsRequest request, QNetworkAccessManager &network, BodyHandler onBody) {
    if (!request.m_key.isEmpty()) {
        if (const QString problem = KeyedAddress::transportProblem(request.m_url);
            !problem.isEmpty())
            co_return failedAnswer(problem);
    }
    if (request.m_stop.stop_requested())
        co_return failedAnswer(cancelledText, true);

    QNetworkRequest head(request.m_url);
    for (const auto &[name, value] : std::as_const(request.m_headers))
        head.setRawHeader(name, value);
    head.setTransferTimeout(int(request.m_idleTimeout.count()));
    if (!request.m_key.isEmpty())
        head.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                          QNetworkRequest::SameOriginRedirectPolicy);
    // The manager owns its replies; this pointer turns null if the manager is destroyed while the
    // coroutine is suspended.
    QPointer<QNetworkReply> reply =
        request.m_post ? network.post(head, request.m_body) : network.get(head);

    // The stop may come from another thread: the abort is posted to this one.
    QObject stopContext;
    // Declared after `reply` and `stopContext`, so destroyed before them: its destructor waits for
    // a callback running on another thread, and only then does `stopContext` go, with any abort
    // still queued to it.
    const std::stop_callback onStop(request.m_stop, [&stopContext, &reply] {
        QMetaObject::invokeMethod(
            &stopContext,
            [&reply] {
                if (reply)
                    reply->abort();
            },
            Qt::QueuedConnection);
    });

    HttpsAnswer answer;
    for (;;) {
        co_await ReplyActivity(reply);
        if (!reply)
            co_return failedAnswer(cancelledText, true);
        answer.status = httpStatus(*reply);
        const QByteArray piece = reply->readAll();
        // The status is set before this test, so an error body is kept for errorMessage() even
        // when a handler is given.
        if (onBody && answer.succeeded()) {
            if (!piece.isEmpty())
                onBody(piece);
        } else {
            answer.body += piece;
        }
        // Tested after reading, so the last bytes are taken before the loop ends.
        if (reply->isFinished())
            break;
    }
    // Deletion waits for the event loop, so the reply can still be read below.
    reply->deleteLater();
    if (failedInTransport(*reply)) {
        const bool stopped = request.m_stop.stop_requested();
        answer.failure = RedactedText::masked(transportError(*reply, stopped), request.m_key);
        answer.cancelled = stopped;
    }
    co_return answer;
}
