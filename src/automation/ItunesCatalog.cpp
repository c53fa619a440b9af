/*
 * Builds a search address from the base address, the term and the user's region, fetches it and
 * hands back the first result as a JSON object. A failed request, an unreadable body and an empty
 * result list all end as nullopt, so callers cannot tell them apart.
 */
#include "automation/ItunesCatalog.h"

#include "core/HttpsRequest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

namespace ItunesCatalog {

namespace {

constexpr std::chrono::milliseconds requestTimeout{15000};

QString baseAddress() {
    static const QString base = [] {
        const QString redirected = qEnvironmentVariable("NALIA_ITUNES_URL");
        // An empty variable counts as unset.
        return redirected.isEmpty() ? QStringLiteral("https://itunes.apple.com") : redirected;
    }();
    return base;
}

QString queryItem(const QString &key, const QString &value) {
    return key + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

QString regionCode() {
    const QLocale::Territory territory = QLocale::system().territory();
    const QString code =
        territory == QLocale::AnyTerritory ? QString() : QLocale::territoryToCode(territory);
    // Covers both a locale without a territory and a territory that has no code.
    return (code.isEmpty() ? QStringLiteral("US") : code).toLower();
}

QUrl searchUrl(const QString &term, const QString &entity, int limit) {
    QString base = baseAddress();
    // Cuts trailing slashes so that the path below is not joined with a double one.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    QUrl url(base + QStringLiteral("/search"));
    // Each value is encoded before the items are joined, so "A&B" travels as "A%26B" and stays one
    // value.
    url.setQuery(QStringList{queryItem(QStringLiteral("term"), term),
                             queryItem(QStringLiteral("entity"), entity),
                             queryItem(QStringLiteral("limit"), QString::number(limit)),
                             queryItem(QStringLiteral("country"), regionCode())}
                     .join(QLatin1Char('&')),
                 QUrl::StrictMode);
    return url;
}

QCoro::Task<std::optional<QJsonObject>> firstResult(const QString &term, const QString &entity,
                                                    int limit) {
    const HttpsAnswer answer =
        co_await HttpsRequest::get(searchUrl(term, entity, limit), requestTimeout).send();
    if (!answer.succeeded())
        co_return std::nullopt;
    const QJsonDocument body = QJsonDocument::fromJson(answer.body);
    const QJsonValue results = body.object().value(QStringLiteral("results"));
    // Text that is not JSON fails isObject, and a missing "results" fails isArray. The test for
    // emptiness matters as well, since first() needs an element.
    if (!body.isObject() || !results.isArray() || results.toArray().isEmpty())
        co_return std::nullopt;
    // A first element that is not an object comes back as an empty object, not as nullopt.
    co_return results.toArray().first().toObject();
}

} // namespace ItunesCatalog
