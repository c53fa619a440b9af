#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <variant>

// Reads a value out of JSON text without decoding and re-encoding it, so that it can be sent
// back exactly as it came: member order, number spelling, escapes and blanks all stay.
namespace RawJson {

// One step down: a member name inside an object, or an index inside an array.
using Step = std::variant<QString, int>;

// The text of the value that `path` leads to inside `json`, which must already be known to be
// valid JSON (QJsonDocument accepted it). Where an object repeats a name, its last member
// counts, as QJsonDocument reads it. Nothing when the path leads nowhere.
std::optional<QByteArray> valueAt(const QByteArray &json, const QList<Step> &path);

} // namespace RawJson
