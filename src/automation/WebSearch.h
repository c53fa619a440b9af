#pragma once

#include <QString>
#include <QUrl>
#include <optional>

// The web-search page for a query (path "/search", query key "q").
namespace WebSearch {

inline const QString defaultSite = QStringLiteral("https://www.google.com");

// The query, trimmed and percent-encoded for a URL query (characters a query may hold, such as
// "&", "=" and "+", pass unchanged), appended to "q="; nothing for a blank query.
std::optional<QUrl> pageUrl(const QString &query, const QString &site = defaultSite);

} // namespace WebSearch
