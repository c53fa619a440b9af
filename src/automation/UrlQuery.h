#pragma once

#include <QString>

namespace UrlQuery {

// Percent-encodes a value for a URL query the way browsers leave query text: letters, digits,
// "-._~" and the characters a query may hold ("!$&'()*+,;=:@/?") pass unchanged.
QString encode(const QString &value);

} // namespace UrlQuery
