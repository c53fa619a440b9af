#include "ai/AIHttp.h"

#include <QNetworkReply>

namespace AIHttp {

QNetworkRequest jsonRequest(const QUrl &url, const Headers &headers,
                            std::chrono::milliseconds idleTimeout) {
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    request.setTransferTimeout(int(idleTimeout.count()));
    // The key header must reach only the address it was meant for.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::SameOriginRedirectPolicy);
    return request;
}

int httpStatus(QNetworkReply *reply) {
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

bool failedInTransport(QNetworkReply *reply) {
    // Qt numbers network and proxy failures below 200; the higher ranges mirror HTTP statuses.
    const QNetworkReply::NetworkError error = reply->error();
    return error != QNetworkReply::NoError && (httpStatus(reply) == 0 || error < 200);
}

QString transportError(QNetworkReply *reply) {
    // A transfer time-out surfaces as a cancelled operation; say what happened instead.
    if (reply->error() == QNetworkReply::OperationCanceledError ||
        reply->error() == QNetworkReply::TimeoutError)
        return QStringLiteral("The request timed out.");
    QString text = reply->errorString();
    const QUrl url = reply->url();
    const QString shown = url.toDisplayString(QUrl::RemoveQuery | QUrl::RemoveUserInfo);
    text.replace(url.toString(), shown);
    text.replace(url.toDisplayString(), shown);
    return text;
}

QString redactKey(QString text, const QString &key) {
    if (!key.isEmpty())
        text.replace(key, QStringLiteral("[key hidden]"));
    return text;
}

} // namespace AIHttp
