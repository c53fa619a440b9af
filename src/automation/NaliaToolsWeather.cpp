/*
 * Answers questions about the weather with one English sentence of live figures. weatherReport
 * takes a place name out of the text and geocodes it, or falls back on the place of the
 * connection, then asks the forecast service about that place and words the JSON it gets. The
 * requests run one after another through fetchJson, over one network manager that lives as long as
 * the report. A failed request ends the report with nothing, while a figure missing from a usable
 * forecast is printed as "?".
 */
#include "automation/NaliaTools.h"

#include "automation/UrlQuery.h"
#include "automation/WeatherServices.h"
#include "core/HttpsRequest.h"
#include "core/TextRules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <cmath>

namespace {

// Applies to each request by itself. A report makes up to three in a row, so the waits can add up
// to three times this.
constexpr std::chrono::milliseconds requestTimeout{8000};

// The coordinates and the name of the place a report is for.
struct Place {
    std::optional<double> latitude;
    std::optional<double> longitude;
    QString label;
};

// One GET; nothing when the service cannot be reached or its body is not JSON. The HTTP
// status is not examined: a service's error body that is JSON is read like any other.
QCoro::Task<std::optional<QJsonObject>> fetchJson(QNetworkAccessManager &network, QUrl url) {
    // The URL is a by-value parameter, so the coroutine keeps it across the wait; the network
    // manager is only referenced and must outlive the task.
    const HttpsAnswer answer = co_await HttpsRequest::get(url, requestTimeout)
                                   .withHeader("User-Agent", "Nalia/2.0 (macOS)")
                                   .send(network);
    if (!answer.arrived())
        co_return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(answer.body);
    if (document.isNull())
        co_return std::nullopt;
    // JSON that is not an object, such as [], becomes an empty object, so callers see missing keys
    // and not a failed request.
    co_return document.isObject() ? document.object() : QJsonObject();
}

std::optional<double> numberAt(const QJsonObject &object, const QString &key) {
    const QJsonValue value = object.value(key);
    return value.isDouble() ? std::optional<double>(value.toDouble()) : std::nullopt;
}

// Joins whichever of the two values are strings: "Paris, France", or just "France" when the place
// key is missing.
QString labelOf(const QJsonObject &object, const QString &placeKey) {
    QStringList parts;
    for (const QString &key : {placeKey, QStringLiteral("country")}) {
        if (object.value(key).isString())
            parts.append(object.value(key).toString());
    }
    return parts.join(QStringLiteral(", "));
}

Place placeFrom(const QJsonObject &object, const QString &placeKey) {
    return {numberAt(object, QStringLiteral("latitude")),
            numberAt(object, QStringLiteral("longitude")), labelOf(object, placeKey)};
}

QString numberText(double value) {
    // Whole values lose their fraction, 21.0 becoming "21", while 21.5 stays "21.5". The bound
    // keeps the cast inside the range of qint64.
    if (std::trunc(value) == value && std::abs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// A value as the sentence prints it; "?" where the service gave none (or null).
QString valueText(const QJsonValue &value) {
    switch (value.type()) {
    case QJsonValue::Double:
        return numberText(value.toDouble());
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Array:
    case QJsonValue::Object:
        return QString::fromUtf8(
            QJsonDocument::fromVariant(value.toVariant()).toJson(QJsonDocument::Compact));
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("?");
}

// Keeps a decimal point in whole degrees: 52 becomes "52.0", 13.41 stays as it is. Text with an
// exponent is left alone, since ".0" after it would not make a number.
QString coordinateText(double value) {
    const QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    const bool whole = !text.contains(u'.') && !text.contains(u'e');
    return whole ? text + QStringLiteral(".0") : text;
}

// Gives -1 for a missing, non-numeric or fractional code, which describe() words as "mixed
// conditions".
int weatherCode(const QJsonObject &current) {
    const QJsonValue code = current.value(QStringLiteral("weather_code"));
    if (!code.isDouble() || std::trunc(code.toDouble()) != code.toDouble())
        return -1;
    return int(code.toDouble());
}

QString sentence(const QString &label, const QJsonObject &current, const QJsonObject &daily) {
    const auto now = [&](const char *key) { return valueText(current.value(QLatin1String(key))); };
    // Index 0 is today and 1 tomorrow. A missing or too short array yields an undefined value from
    // at(), hence "?" and no failure.
    const auto day = [&](const char *key, int index) {
        return valueText(daily.value(QLatin1String(key)).toArray().at(index));
    };
    return QStringLiteral("Live weather for ") + label + QStringLiteral(": now ") +
           now("temperature_2m") + QStringLiteral("°C (feels ") + now("apparent_temperature") +
           QStringLiteral("°C), ") + NaliaTools::describe(weatherCode(current)) +
           QStringLiteral(", humidity ") + now("relative_humidity_2m") +
           QStringLiteral("%, wind ") + now("wind_speed_10m") +
           QStringLiteral(" km/h. Today high ") + day("temperature_2m_max", 0) +
           QStringLiteral("°C / low ") + day("temperature_2m_min", 0) +
           QStringLiteral("°C, rain chance ") + day("precipitation_probability_max", 0) +
           QStringLiteral("%. Tomorrow high ") + day("temperature_2m_max", 1) +
           QStringLiteral("°C / low ") + day("temperature_2m_min", 1) +
           QStringLiteral("°C, rain chance ") + day("precipitation_probability_max", 1) +
           QStringLiteral("%.");
}

// The named place through the geocoding service: nothing when the request failed, a place
// without coordinates when the service knows no such place.
QCoro::Task<std::optional<Place>> geocode(QNetworkAccessManager &network, QString name) {
    const QUrl url(WeatherServices::current().geocodingBase + QStringLiteral("/v1/search?name=") +
                   UrlQuery::encode(name) + QStringLiteral("&count=1"));
    const auto answer = co_await fetchJson(network, url);
    if (!answer)
        co_return std::nullopt;
    const QJsonArray results = answer->value(QStringLiteral("results")).toArray();
    // An empty Place, unlike nullopt, lets weatherReport go on to the connection's place.
    if (results.isEmpty())
        co_return Place{};
    co_return placeFrom(results.first().toObject(), QStringLiteral("name"));
}

QCoro::Task<std::optional<Place>> connectionPlace(QNetworkAccessManager &network) {
    const auto answer = co_await fetchJson(network, QUrl(WeatherServices::current().geoipUrl));
    if (!answer)
        co_return std::nullopt;
    co_return placeFrom(*answer, QStringLiteral("city"));
}

} // namespace

namespace NaliaTools {

bool wantsWeather(const QString &text) {
    static const QStringList phrases = {
        QStringLiteral("weather"),      QStringLiteral("temperature outside"),
        QStringLiteral("forecast"),     QStringLiteral("is it raining"),
        QStringLiteral("will it rain"), QStringLiteral("how hot"),
        QStringLiteral("how cold"),
    };
    const QString lower = text.toLower();
    return std::any_of(phrases.begin(), phrases.end(),
                       [&](const QString &phrase) { return lower.contains(phrase); });
}

std::optional<QString> weatherPlace(const QString &text) {
    // Takes 2 to 41 letters, spaces, dots, apostrophes and hyphens after the first fitting "in",
    // "at" or "for". From "weather in Paris tomorrow?" it captures "Paris tomorrow", the question
    // mark ending the run.
    static const QRegularExpression pattern(
        QStringLiteral("\\b(?:in|at|for)\\s+([A-Za-z][A-Za-z .'-]{1,40})"),
        QRegularExpression::CaseInsensitiveOption);
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    QString place = TextRules::trimPunctuation(match.captured(1));
    // Each ending is tried once, in this order. " right now" must stand before " now", or "Paris
    // right now" would be left as "Paris right".
    for (const char *phrase :
         {" today", " tomorrow", " right now", " now", " this week", " tonight"}) {
        if (place.toLower().endsWith(QLatin1String(phrase)))
            place.chop(qsizetype(qstrlen(phrase)));
    }
    const QString lower = place.toLower();
    if (lower == QLatin1String("the") || lower == QLatin1String("my area") ||
        lower == QLatin1String("here"))
        return std::nullopt;
    return place;
}

// The requested fields must cover the keys that sentence() reads, or those print as "?".
// forecast_days=2 asks for the two daily entries, today and tomorrow.
QUrl forecastUrl(double latitude, double longitude) {
    return QUrl(WeatherServices::current().forecastBase + QStringLiteral("/v1/forecast?latitude=") +
                coordinateText(latitude) + QStringLiteral("&longitude=") +
                coordinateText(longitude) +
                QStringLiteral("&current=temperature_2m,apparent_temperature,relative_humidity_2m,"
                               "weather_code,wind_speed_10m&daily=temperature_2m_max,"
                               "temperature_2m_min,precipitation_probability_max,weather_code&"
                               "timezone=auto&forecast_days=2"));
}

QCoro::Task<std::optional<QString>> weatherReport(QString text) {
    QNetworkAccessManager network;
    Place place;
    if (const auto name = weatherPlace(text)) {
        const auto found = co_await geocode(network, *name);
        if (!found)
            co_return std::nullopt;
        place = *found;
    }
    // There is no latitude when the text named no place or the geocoder found none. The whole
    // place is then replaced, label included, so the sentence names the place its figures belong
    // to.
    if (!place.latitude) {
        const auto connection = co_await connectionPlace(network);
        if (!connection)
            co_return std::nullopt;
        place = *connection;
    }
    // Both are dereferenced below. A place with a latitude but no longitude ends here, without a
    // try through the connection.
    if (!place.latitude || !place.longitude)
        co_return std::nullopt;

    const auto forecast =
        co_await fetchJson(network, forecastUrl(*place.latitude, *place.longitude));
    // A JSON body without a "current" object passes fetchJson and is stopped here. A missing
    // "daily" is let through: its figures become "?".
    if (!forecast || !forecast->value(QStringLiteral("current")).isObject())
        co_return std::nullopt;
    co_return sentence(place.label, forecast->value(QStringLiteral("current")).toObject(),
                       forecast->value(QStringLiteral("daily")).toObject());
}

// The ranges leave gaps, and a code in one of them falls through to the last line, as does the -1
// from weatherCode(): 63 is "rain", 68 is "mixed conditions".
QString describe(int code) {
    if (code == 0)
        return QStringLiteral("clear sky");
    if (code == 1 || code == 2)
        return QStringLiteral("partly cloudy");
    if (code == 3)
        return QStringLiteral("overcast");
    if (code == 45 || code == 48)
        return QStringLiteral("foggy");
    if (code >= 51 && code <= 57)
        return QStringLiteral("drizzle");
    if (code >= 61 && code <= 67)
        return QStringLiteral("rain");
    if (code >= 71 && code <= 77)
        return QStringLiteral("snow");
    if (code >= 80 && code <= 82)
        return QStringLiteral("rain showers");
    if (code == 85 || code == 86)
        return QStringLiteral("snow showers");
    if (code >= 95 && code <= 99)
        return QStringLiteral("thunderstorms");
    return QStringLiteral("mixed conditions");
}

} // namespace NaliaTools
