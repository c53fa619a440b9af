#pragma once

#include "voice/TTSErrors.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <optional>

// Per cloud voice model, the moment until which it is not asked again after a failure. Kept in
// the user defaults (model id → end in Unix seconds); deleting that key clears every cooldown.
namespace TTSQuota {

// The table; empty when absent or not a dictionary. Entries that are not numbers are left out.
QHash<QString, double> map();
// Forgets every model's cooldown at once.
void clear();
// The end of the model's cooldown in Unix seconds; 0 when it has none.
double cooldownEnd(const QString &model);
bool isCoolingDown(const QString &model, const QDateTime &now = QDateTime::currentDateTimeUtc());

// How long a failure keeps the model away: a day for 403/404; for 429 the service's delay (at
// least 10 s), else six hours when it said "per day", else a minute; 20 s for 5xx; nothing
// for other statuses. Delays that are not finite numbers of at least 0 count as none, and
// every length is capped at a day.
std::optional<double> cooldownSeconds(const TTSHTTPError &error);
// Records the failure's cooldown; an end already later than the new one is kept.
void record(const QString &model, const TTSHTTPError &error,
            const QDateTime &now = QDateTime::currentDateTimeUtc());
// The soonest future end among the models' entries; nothing when none lies ahead.
std::optional<QDateTime> earliestReset(const QStringList &models,
                                       const QDateTime &now = QDateTime::currentDateTimeUtc());

} // namespace TTSQuota
