#pragma once

#include <QCoroTask>
#include <QJsonObject>
#include <QString>
#include <QUrl>
#include <optional>

// Apple's public music catalog, searched through the iTunes Search API. The service's base
// address can be replaced by the environment variable NALIA_ITUNES_URL (read once, for
// tests and diagnostics).
namespace ItunesCatalog {

// The user's region in lower case ("us" when the locale names none).
QString regionCode();
// The search address: "term", "entity", "limit" and "country", each value percent-encoded.
QUrl searchUrl(const QString &term, const QString &entity, int limit);
// The first of the search's results; none on any failure or when nothing was found.
QCoro::Task<std::optional<QJsonObject>> firstResult(const QString &term, const QString &entity,
                                                    int limit);

} // namespace ItunesCatalog
