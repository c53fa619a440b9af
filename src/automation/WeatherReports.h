#pragma once

#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <optional>

// Live weather for questions about it: the place named in the message (or, failing that, the
// place of the user's internet connection), the current conditions and a two-day forecast
// from Open-Meteo, told in one English sentence. Nothing is cached; each report asks afresh.
namespace NaliaTools {

// Whether the message asks about the weather.
bool wantsWeather(const QString &text);

// The report sentence, or nothing on any failure (a service that does not answer within
// 8 seconds, an unreadable answer, no coordinates).
QCoro::Task<std::optional<QString>> weatherReport(QString text);

// The place a message names after "in", "at" or "for", without trailing time words;
// nothing when it names none or only "the", "my area" or "here".
std::optional<QString> weatherPlace(const QString &text);

// The forecast request for a place.
QUrl forecastUrl(double latitude, double longitude);

// Words for a WMO weather code.
QString describe(int code);

} // namespace NaliaTools
