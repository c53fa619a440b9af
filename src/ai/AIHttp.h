#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkRequest>
#include <QString>
#include <QUrl>
#include <chrono>
#include <utility>

class QNetworkReply;

// What every keyed request of the AI layer shares: how it is built, how its outcome is read,
// and how error texts are made safe to show.
namespace AIHttp {

using Headers = QList<std::pair<QByteArray, QByteArray>>;

// A JSON POST request whose time-out is the longest wait for the connection or for more bytes,
// so a stream that keeps delivering may outlast it. Redirects are followed only within the same
// scheme, host and port, so a key header never travels on to another address.
QNetworkRequest jsonRequest(const QUrl &url, const Headers &headers,
                            std::chrono::milliseconds idleTimeout);

// The HTTP status of a finished or streaming reply; 0 when there is none.
int httpStatus(QNetworkReply *reply);

// Whether `reply` failed below HTTP (no connection, time-out, cut off), as opposed to an
// answer with an error status.
bool failedInTransport(QNetworkReply *reply);

// The transport error of `reply` in words, without the address's query or user part.
QString transportError(QNetworkReply *reply);

// `text` with every occurrence of `key` masked.
QString redactKey(QString text, const QString &key);

} // namespace AIHttp
