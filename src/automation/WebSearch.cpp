/*
 * Builds the search address for a query, giving nothing when the query is blank or the address
 * fails strict parsing.
 */
#include "automation/WebSearch.h"

#include "automation/UrlQuery.h"

namespace WebSearch {

std::optional<QUrl> pageUrl(const QString &query, const QString &site) {
    const QString trimmed = query.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const QUrl url(site + QStringLiteral("/search?q=") + UrlQuery::encode(trimmed),
                   QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

} // namespace WebSearch
