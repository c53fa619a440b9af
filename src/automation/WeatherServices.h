#pragma once

#include <QString>

// Where the weather requests go. Each address can be redirected (tests, diagnostics) by an
// environment variable, read once when first needed:
//   NALIA_GEOCODING_URL  replaces the Open-Meteo geocoding base (before "/v1/search"),
//   NALIA_FORECAST_URL   replaces the Open-Meteo forecast base (before "/v1/forecast"),
//   NALIA_GEOIP_URL      replaces the IP-geolocation address.
struct WeatherServices {
    QString geocodingBase;
    QString forecastBase;
    QString geoipUrl;

    static const WeatherServices &current();
};
