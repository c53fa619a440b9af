#pragma once

#include "core/HttpsAnswer.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <stop_token>
#include <utility>

class QNetworkAccessManager;

// One request of the app to an outside service: a language model, the speech service, the
// weather services or the music catalog. Built as a value, then sent; the answer says in one
// shape whether the service was reached, with what status and body, and why not when it was
// not. A request that carries the API key goes only where KeyedAddress allows, follows
// redirects only to the same scheme, host and port, and no text of its answer holds the key.
//
//   const HttpsAnswer answer = co_await HttpsRequest::postJson(url, body, 45s)
//                                  .withKey("X-goog-api-key", key)
//                                  .stoppedBy(stop.get_token())
//                                  .send(network);
class HttpsRequest {
public:
    // Told each piece of a 2xx body as it arrives (then not kept in the answer).
    using BodyHandler = std::function<void(const QByteArray &piece)>;

    // `idleTimeout` is the longest wait for the connection or for more bytes, so an answer that
    // keeps arriving may take longer.
    static HttpsRequest get(const QUrl &url, std::chrono::milliseconds idleTimeout);
    static HttpsRequest postJson(const QUrl &url, const QByteArray &json,
                                 std::chrono::milliseconds idleTimeout);
    static HttpsRequest post(const QUrl &url, const QByteArray &body, const QByteArray &contentType,
                             std::chrono::milliseconds idleTimeout);

    HttpsRequest &withHeader(const QByteArray &name, const QByteArray &value);
    // Sends `prefix` and the key in the header `name`.
    HttpsRequest &withKey(const QByteArray &name, const QString &key,
                          const QByteArray &prefix = {});
    // A stop requested on `token` (from any thread) aborts the request; its answer is then
    // `cancelled`.
    HttpsRequest &stoppedBy(std::stop_token token);

    const QUrl &url() const { return m_url; }

    // Sends through `network` and resumes the caller on its own thread. If `network` is
    // destroyed meanwhile, the answer is a cancelled one.
    QCoro::Task<HttpsAnswer> send(QNetworkAccessManager &network, BodyHandler onBody = {}) const;
    // Sends through a network manager of its own.
    QCoro::Task<HttpsAnswer> send() const;
    // For worker threads: sends through a network manager of its own and waits for the answer
    // in an event loop of this thread.
    HttpsAnswer sendAndWait() const;

private:
    static QCoro::Task<HttpsAnswer> exchange(HttpsRequest request, QNetworkAccessManager &network,
                                             BodyHandler onBody);
    static QCoro::Task<HttpsAnswer> exchangeAlone(HttpsRequest request);

    QUrl m_url;
    bool m_post = false;
    QByteArray m_body;
    QList<std::pair<QByteArray, QByteArray>> m_headers;
    QString m_key;
    std::chrono::milliseconds m_idleTimeout{0};
    std::stop_token m_stop;
};
