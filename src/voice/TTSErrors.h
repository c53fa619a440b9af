#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// One failed reply of the cloud voice service.
struct TTSHTTPError {
    int status = 0;  // 0 when the reply was not HTTP
    QString message; // "HTTP <status>", then the service's own words cut to 120 characters
    std::optional<double> retryAfter; // seconds the service asked to wait
    bool daily = false;               // the service's words mention "per day"
};

// Every requested cloud voice model is cooling down.
struct TTSQuotaExhausted {
    std::optional<QDateTime> resetAt; // the earliest moment one of them is free again

    static QString description() {
        return QStringLiteral("Gemini voice free-tier limit reached for today");
    }
};
