// The raw-JSON scanner: on valid JSON it finds what QJsonDocument reads at the same place, and
// on any start of it (a stream cut off) it stays inside the text.
#include "FuzzCheck.h"
#include "ai/RawJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The path is the first line: steps split by "/", a number being an index.
QList<RawJson::Step> pathOf(const QByteArray &line) {
    QList<RawJson::Step> path;
    for (const QByteArray &step : line.split('/')) {
        bool isIndex = false;
        const int index = step.toInt(&isIndex);
        if (isIndex)
            path.append(index);
        else
            path.append(QString::fromUtf8(step));
    }
    return path;
}

QJsonValue qtValueAt(const QJsonDocument &document, const QList<RawJson::Step> &path) {
    QJsonValue value = document.isArray() ? QJsonValue(document.array()) : document.object();
    for (const RawJson::Step &step : path) {
        if (const QString *name = std::get_if<QString>(&step))
            value = value.isObject() ? value.toObject().value(*name) : QJsonValue::Undefined;
        else
            value =
                value.isArray() ? value.toArray().at(std::get<int>(step)) : QJsonValue::Undefined;
    }
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray input = FuzzInput::bytes(data, size);
    const qsizetype lineEnd = input.indexOf('\n');
    if (lineEnd < 0)
        return 0;
    const QList<RawJson::Step> path = pathOf(input.left(lineEnd));
    const QByteArray json = input.mid(lineEnd + 1);

    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        return 0;
    const QJsonValue expected = qtValueAt(document, path);
    const std::optional<QByteArray> raw = RawJson::valueAt(json, path);
    FUZZ_CHECK(raw.has_value() == !expected.isUndefined());
    if (raw)
        FUZZ_CHECK(QJsonDocument::fromJson("[" + *raw + "]").array().first() == expected);

    const qsizetype step = qMax<qsizetype>(1, json.size() / 16);
    for (qsizetype length = 0; length < json.size(); length += step) {
        const QByteArray cut = json.left(length);
        if (const std::optional<QByteArray> part = RawJson::valueAt(cut, path)) {
            FUZZ_CHECK(!part->isEmpty() || cut.trimmed().isEmpty());
            FUZZ_CHECK(cut.contains(*part));
        }
    }
    return 0;
}
