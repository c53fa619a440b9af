#pragma once

#include <QString>
#include <QUrl>

// Where the API key may travel: https anywhere, plain http only to this machine.
namespace KeyedAddress {

// "localhost" in any case, or an address in 127.0.0.0/8 or ::1.
bool isLoopbackHost(const QString &host);
// A valid https address, or http to a loopback host.
bool mayCarryKey(const QUrl &url);
// Why `url` must not receive a key, in words for the status line; empty when it may.
QString transportProblem(const QUrl &url);

} // namespace KeyedAddress
