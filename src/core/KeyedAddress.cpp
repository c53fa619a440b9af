/*
 * Decides whether a URL may receive the key and, if not, says why; transportProblem() builds on
 * mayCarryKey(), which asks isLoopbackHost() for plain http.
 */
#include "core/KeyedAddress.h"

#include <QHostAddress>

namespace KeyedAddress {

bool isLoopbackHost(const QString &host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // Parses literal addresses only, without a name lookup; any other host name gives a null
    // address.
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

bool mayCarryKey(const QUrl &url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("https") ||
            (scheme == QLatin1String("http") && isLoopbackHost(url.host())));
}

QString transportProblem(const QUrl &url) {
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return QStringLiteral("Bad URL: the service address is not a valid web address");
    // The scheme is http or https by now, so a refusal here means http to a host that is not
    // loopback.
    if (!mayCarryKey(url))
        return QStringLiteral("Refusing to send the API key over plain http to ") + url.host() +
               QStringLiteral("; use an https address");
    return {};
}

} // namespace KeyedAddress
