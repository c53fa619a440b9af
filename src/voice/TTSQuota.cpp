/*
 * Decides how long a voice model is left alone after a failed reply, and remembers it. record()
 * turns the error into a length with cooldownSeconds() and stores the end as absolute Unix seconds
 * in the user defaults, so it outlasts a restart. The queries read that table afresh through map()
 * and compare it with the given time, so expired entries are harmless and stay until overwritten
 * or cleared.
 */
#include "voice/TTSQuota.h"

#include "core/UserDefaults.h"

#include <algorithm>
#include <cmath>

namespace TTSQuota {

namespace {

constexpr double oneDay = 86'400;

double unixSeconds(const QDateTime &time) {
    return double(time.toMSecsSinceEpoch()) / 1000.0;
}

} // namespace

QHash<QString, double> map() {
    QHash<QString, double> table;
    const QVariantMap stored = UserDefaults::ttsCooldowns();
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        if (it.value().typeId() == QMetaType::Double ||
            it.value().typeId() == QMetaType::LongLong || it.value().typeId() == QMetaType::Int)
            table.insert(it.key(), it.value().toDouble());
    }
    return table;
}

void clear() {
    UserDefaults::forgetTTSCooldowns();
}

double cooldownEnd(const QString &model) {
    return map().value(model, 0);
}

bool isCoolingDown(const QString &model, const QDateTime &now) {
    return unixSeconds(now) < cooldownEnd(model);
}

std::optional<double> cooldownSeconds(const TTSHTTPError &error) {
    std::optional<double> delay = error.retryAfter;
    // The negated test also catches NaN; a 429 then falls back to the lengths without a delay.
    if (delay && !(std::isfinite(*delay) && *delay >= 0))
        delay.reset();
    std::optional<double> length;
    // The service's delay matters for 429 only: there 3 seconds become 10, while a 503 asking for
    // 120 still gets 20.
    if (error.status == 403 || error.status == 404)
        length = oneDay;
    else if (error.status == 429 && delay)
        length = std::max(*delay, 10.0);
    else if (error.status == 429)
        length = error.daily ? 21'600 : 60;
    else if (error.status >= 500 && error.status <= 599)
        length = 20;
    if (length)
        length = std::min(*length, oneDay);
    return length;
}

void record(const QString &model, const TTSHTTPError &error, const QDateTime &now) {
    const std::optional<double> length = cooldownSeconds(error);
    if (!length)
        return;
    // The raw table is edited, not the filtered map(), so entries that map() leaves out survive
    // the write.
    QVariantMap stored = UserDefaults::ttsCooldowns();
    const double end = unixSeconds(now) + *length;
    if (map().value(model, 0) >= end)
        return;
    stored.insert(model, end);
    UserDefaults::setTTSCooldowns(stored);
}

// Models without a running cooldown are skipped, so a result does not mean that all of them are
// blocked.
std::optional<QDateTime> earliestReset(const QStringList &models, const QDateTime &now) {
    const QHash<QString, double> table = map();
    std::optional<double> earliest;
    for (const QString &model : models) {
        const auto it = table.constFind(model);
        if (it != table.cend() && *it > unixSeconds(now) && (!earliest || *it < *earliest))
            earliest = *it;
    }
    if (!earliest)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(qint64(*earliest * 1000), Qt::UTC);
}

} // namespace TTSQuota
