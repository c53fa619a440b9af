/*
 * Collects the weather service addresses, each from an environment variable or a built-in default.
 */
#include "automation/WeatherServices.h"

namespace {

QString fromEnvironment(const char *variable, const QString &fallback) {
    const QString value = qEnvironmentVariable(variable);
    // A variable set to an empty text counts as unset.
    return value.isEmpty() ? fallback : value;
}

} // namespace

const WeatherServices &WeatherServices::current() {
    // Built on the first call; later changes to the variables have no effect.
    static const WeatherServices services{
        fromEnvironment("NALIA_GEOCODING_URL",
                        QStringLiteral("https://geocoding-api.open-meteo.com")),
        fromEnvironment("NALIA_FORECAST_URL", QStringLiteral("https://api.open-meteo.com")),
        fromEnvironment("NALIA_GEOIP_URL", QStringLiteral("https://ipwho.is/")),
    };
    return services;
}
