#pragma once

#include <QList>
#include <QString>
#include <optional>

// The case of an enumeration whose `rawValue` is exactly `raw` (case-sensitive), found among
// `cases`; nothing for any other text.
template <typename Enum>
std::optional<Enum> enumFromRaw(const QList<Enum> &cases, const QString &raw) {
    for (const Enum value : cases) {
        if (rawValue(value) == raw)
            return value;
    }
    return std::nullopt;
}
