/*
 * Reads a received body on demand, as strict UTF-8 text or as the message inside a JSON error
 * object.
 */
#include "core/HttpsAnswer.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>

std::optional<QString> HttpsAnswer::bodyText() const {
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(body);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

std::optional<QString> HttpsAnswer::errorMessage() const {
    // A body that is not JSON gives a null document, so the lookups below come out undefined
    // instead of failing.
    const QJsonValue error = QJsonDocument::fromJson(body).object().value(QLatin1String("error"));
    const QJsonValue message = error.toObject().value(QLatin1String("message"));
    if (!error.isObject() || !message.isString())
        return std::nullopt;
    return message.toString();
}
