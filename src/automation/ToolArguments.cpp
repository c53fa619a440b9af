/*
 * Turns the JSON values of a tool call into text and whole numbers. The text reader reduces a
 * present value to a string; the integer reader takes a JSON number directly and otherwise parses
 * that same text. The clamping reader goes to the raw value instead and accepts only numbers and
 * digit strings. They share one stored object that no reader changes, so calls may come in any
 * order.
 */
#include "automation/ToolArguments.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

QString plainText(const QJsonValue &value) {
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    if (value.isNull())
        return QStringLiteral("null");
    return value.toVariant().toString();
}

std::optional<int> wholeNumber(double number) {
    if (!std::isfinite(number))
        return std::nullopt;
    const double whole = std::trunc(number);
    // Tested before the cast, because converting a double outside the int range is undefined.
    // Truncation comes first, so 2147483647.9 still fits.
    if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(whole);
}

bool isDecimalInteger(const QString &text) {
    static const QRegularExpression form(QStringLiteral("^[+-]?[0-9]+$"));
    return form.match(text).hasMatch();
}

std::optional<int> decimalInteger(const QString &text) {
    if (!isDecimalInteger(text))
        return std::nullopt;
    bool ok = false;
    // The pattern sets no length limit, so "99999999999" gets this far and only the failed
    // conversion rejects it.
    const int number = text.toInt(&ok);
    return ok ? std::optional(number) : std::nullopt;
}

// A number sent as a number or as the digits of a whole one; nothing for anything else.
std::optional<double> finiteNumber(const QJsonValue &value) {
    // NaN stands for "not read", so the one finite test at the end also covers booleans, arrays
    // and unsuitable text.
    double number = std::numeric_limits<double>::quiet_NaN();
    if (value.isDouble())
        number = value.toDouble();
    else if (const QString text = value.toString().trimmed(); isDecimalInteger(text))
        number = text.toDouble();
    return std::isfinite(number) ? std::optional(number) : std::nullopt;
}

} // namespace

ToolArguments::ToolArguments(QJsonObject values)
    : m_values(std::move(values)) {
}

QString ToolArguments::s(const QString &key) const {
    const QJsonValue found = m_values.value(key);
    if (found.isUndefined())
        return {};
    if (found.isString())
        return found.toString().trimmed();
    return plainText(found);
}

int ToolArguments::i(const QString &key, int fallback) const {
    const QJsonValue found = m_values.value(key);
    const auto number = found.isDouble() ? wholeNumber(found.toDouble()) : decimalInteger(s(key));
    return number.value_or(fallback);
}

std::optional<int> ToolArguments::clamped(const QString &key, int min, int max) const {
    const std::optional<double> number = finiteNumber(m_values.value(key));
    if (!number)
        return std::nullopt;
    // Clamping as a double keeps the cast in range: 1e12 with a maximum of 100 gives 100. The
    // caller must pass min no greater than max, as std::clamp requires.
    return static_cast<int>(std::trunc(std::clamp(*number, double(min), double(max))));
}
