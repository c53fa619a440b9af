/*
 * Percent-encodes the UTF-8 form of a value, sparing the listed query characters.
 */
#include "automation/UrlQuery.h"

#include <QUrl>

namespace UrlQuery {

QString encode(const QString &value) {
    static const QByteArray allowedInQuery = "!$&'()*+,;=:@/?";
    return QString::fromLatin1(QUrl::toPercentEncoding(value, allowedInQuery));
}

} // namespace UrlQuery
