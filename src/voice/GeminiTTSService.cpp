/*
 * Asks a chain of Gemini models for speech until one answers with audio, and derives a loudness
 * curve from a WAV. synthesize() looks in the cache first, then tries the models in order through
 * requestOnce(), passing over those that TTSQuota reports as cooling down. HTTP errors are
 * recorded there, so they affect both later calls and the kind of failure reported at the end. One
 * time budget covers the whole chain, and the scope object, if given, ends it when destroyed.
 */
#include "voice/GeminiTTSService.h"

#include "core/HttpsRequest.h"
#include "core/RedactedText.h"
#include "platform/WavFormat.h"
#include "voice/TTSCache.h"
#include "voice/TTSQuota.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QTimer>
#include <QtEndian>
#include <cmath>
#include <stop_token>

namespace {

constexpr int cacheLimit = 300;

// One model's answer: audio, an HTTP failure (which may cool the model down), or another
// failure; `transport` marks failures below HTTP, after which no other model is asked.
struct ModelReply {
    // Empty unless the model gave audio; callers test this rather than the error text.
    QByteArray wav;
    std::optional<TTSHTTPError> httpError;
    QString error;
    bool transport = false;
};

// Reads what it can from the error body. A body that isn't JSON, or has no message text, leaves
// just the status, such as "HTTP 503", and no retry delay.
TTSHTTPError httpError(int status, const QByteArray &body) {
    TTSHTTPError error{status, QStringLiteral("HTTP ") + QString::number(status), {}, false};
    const QJsonObject details = QJsonDocument::fromJson(body).object().value("error").toObject();
    const QJsonValue message = details.value("message");
    if (!message.isString())
        return error;
    const QString text = message.toString();
    error.message += QLatin1Char(' ') + text.left(120);
    // Searched in the whole message, not in the 120 characters kept for display.
    error.daily = text.contains(QLatin1String("per day"));
    for (const QJsonValue &detail : details.value("details").toArray()) {
        const QJsonValue delay = detail.toObject().value("retryDelay");
        if (!delay.isString())
            continue;
        QString number = delay.toString();
        // The delay comes as text with a unit, such as "37s"; without the letter it parses as 37
        // seconds. Text that is still no number is ignored, and if several details carry a delay
        // the last readable one counts.
        while (number.startsWith(QLatin1Char('s')))
            number.remove(0, 1);
        while (number.endsWith(QLatin1Char('s')))
            number.chop(1);
        bool ok = false;
        const double seconds = number.toDouble(&ok);
        if (ok)
            error.retryAfter = seconds;
    }
    return error;
}

// Takes the digits after "rate=", so "audio/l16;rate=16000" gives 16000. A missing rate, no digits
// or a number too large for an int gives 24000. The search is case-sensitive, so the caller passes
// the type in lower case.
int rateFromMime(const QString &mime) {
    const qsizetype at = mime.indexOf(QLatin1String("rate="));
    if (at < 0)
        return 24000;
    qsizetype end = at + 5;
    while (end < mime.size() && mime.at(end).isDigit())
        ++end;
    bool ok = false;
    const int rate = mime.mid(at + 5, end - at - 5).toInt(&ok);
    return ok ? rate : 24000;
}

std::optional<QByteArray> audioFromBody(const QByteArray &body, QString &error) {
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parse);
    if (parse.error != QJsonParseError::NoError) {
        error = QStringLiteral("The reply is not JSON: ") + parse.errorString();
        return std::nullopt;
    }
    // A missing level needs no check of its own: Qt returns an empty object or array for it, the
    // loop finds no parts, and the reply ends as one without audio.
    const QJsonArray parts = document.object()
                                 .value("candidates")
                                 .toArray()
                                 .at(0)
                                 .toObject()
                                 .value("content")
                                 .toObject()
                                 .value("parts")
                                 .toArray();
    // Parts without inline data, such as text, are passed over. The first one that has it decides:
    // if its data can't be used, later parts aren't tried.
    for (const QJsonValue &part : parts) {
        const QJsonValue inlineData = part.toObject().value("inlineData");
        if (!inlineData.isObject())
            continue;
        const QJsonValue data = inlineData.toObject().value("data");
        // Strict decoding, as the lenient form would skip bad characters and return damaged sound.
        const auto decoded = QByteArray::fromBase64Encoding(
            data.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!data.isString() || !decoded || decoded.decoded.isEmpty())
            break;
        // Data that already starts with a RIFF header goes through unchanged; anything else is
        // taken for bare 16-bit mono PCM and given a header.
        if (decoded.decoded.startsWith("RIFF"))
            return decoded.decoded;
        const QString mime = inlineData.toObject().value("mimeType").toString().toLower();
        const QByteArray wav = WavFormat::fromPCM16(decoded.decoded, rateFromMime(mime), 1);
        if (!wav.isEmpty())
            return wav;
        break;
    }
    error = QStringLiteral("No audio in TTS response");
    return std::nullopt;
}

// The strings are taken by value so that they live in the coroutine's frame, while the network
// manager is only borrowed and must outlive the wait.
QCoro::Task<ModelReply> requestOnce(QNetworkAccessManager &network, QString base, QString key,
                                    QString model, QByteArray body, std::chrono::milliseconds limit,
                                    QPointer<QObject> scope) {
    // The model name is percent-encoded, so a slash or question mark in it can't change the path.
    const QUrl url(base + QStringLiteral("/models/") +
                   QString::fromLatin1(QUrl::toPercentEncoding(model)) +
                   QStringLiteral(":generateContent"));
    // The walk has one budget, so the limit covers the whole answer, not only the waits.
    std::stop_source stop;
    // Fires once and requests the stop through the same source as the scope's destruction, so
    // either event ends the request.
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [&stop] { stop.request_stop(); });
    deadline.start(limit);
    QMetaObject::Connection cancel;
    if (scope)
        cancel = QObject::connect(scope, &QObject::destroyed, [&stop] { stop.request_stop(); });
    const HttpsAnswer answer = co_await HttpsRequest::postJson(url, body, limit)
                                   .withKey("X-goog-api-key", key)
                                   .stoppedBy(stop.get_token())
                                   .send(network);
    // The handler refers to the local stop source, so it must be disconnected before this frame
    // ends; the scope may live much longer.
    QObject::disconnect(cancel);
    if (!answer.arrived()) {
        // Both kinds of stop arrive as "cancelled". A single-shot timer is inactive once it has
        // fired, so an inactive one means the time ran out, and one still running means the scope
        // went away.
        const QString failure = answer.cancelled && !deadline.isActive()
                                    ? QStringLiteral("The request timed out.")
                                    : answer.failure;
        co_return ModelReply{{}, {}, failure, true};
    }
    if (!answer.succeeded()) {
        TTSHTTPError error = httpError(answer.status, answer.body);
        error.message = RedactedText::masked(error.message, key);
        co_return ModelReply{{}, error, error.message, false};
    }
    ModelReply result;
    // The error text is filled in only when no audio was found. Such a reply is neither a
    // transport nor an HTTP failure, so the next model is tried and nothing is recorded against
    // this one.
    if (const auto wav = audioFromBody(answer.body, result.error))
        result.wav = *wav;
    co_return result;
}

} // namespace

const QStringList GeminiTTSService::allModels = {
    QStringLiteral("gemini-3.8-flash-lite-tts"),  QStringLiteral("gemini-3.1-flash-tts-preview"),
    QStringLiteral("gemini-3.8-flash-tts"),       QStringLiteral("gemini-2.5-flash-preview-tts"),
    QStringLiteral("gemini-2.5-pro-preview-tts"),
};

// Puts the preferred models first and the remaining known ones after them, keeping the first place
// of a name that occurs twice. Preferring only "gemini-2.5-pro-preview-tts" moves it from last to
// first and leaves the other four in their order. Names that allModels doesn't have are kept too.
QStringList GeminiTTSService::modelChain(const QStringList &preferred) {
    QStringList chain;
    for (const QString &model : preferred + allModels) {
        if (!chain.contains(model))
            chain.append(model);
    }
    return chain;
}

QByteArray GeminiTTSService::requestBody(const QString &text, const QString &voice) {
    const QJsonObject body{
        {"contents", QJsonArray{QJsonObject{{"parts", QJsonArray{QJsonObject{{"text", text}}}}}}},
        {"generationConfig",
         QJsonObject{
             {"responseModalities", QJsonArray{"AUDIO"}},
             {"speechConfig",
              QJsonObject{{"voiceConfig", QJsonObject{{"prebuiltVoiceConfig",
                                                       QJsonObject{{"voiceName", voice}}}}}}},
         }},
    };
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

QCoro::Task<TTSResult> GeminiTTSService::synthesize(QString text, QStringList models, QString voice,
                                                    QPointer<QObject> scope) const {
    // The cache is keyed by text and voice but not by model, so audio from any model answers later
    // requests, even while the whole chain is cooling down.
    if (const auto cached = TTSCache::load(text, voice))
        co_return TTSResult::success(*cached, QStringLiteral("cached"));
    // The members are copied before the first wait; after it the coroutine uses only its own
    // frame, so later changes to the key or address don't reach a walk under way.
    const QString key = apiKey;
    const QString base = baseURL;
    const QDeadlineTimer deadline(budget);
    QNetworkAccessManager network;
    const QByteArray body = requestBody(text, voice);
    // Remembers whether a scope was given at all. A null pointer later on means "destroyed" only
    // in that case; without a scope the walk simply goes on.
    const bool scoped = !scope.isNull();
    QStringList errors;
    int attempts = 0;
    for (const QString &model : models) {
        if (TTSQuota::isCoolingDown(model))
            continue;
        if (deadline.hasExpired())
            break;
        ++attempts;
        // Each model gets what is left of the budget, not a share of its own. The minimum of 1 ms
        // covers a deadline that passes just after the check above.
        const auto limit = std::chrono::milliseconds(std::max<qint64>(deadline.remainingTime(), 1));
        const ModelReply reply =
            co_await requestOnce(network, base, key, model, body, limit, scope);
        if (!reply.wav.isEmpty()) {
            TTSCache::store(text, voice, reply.wav);
            TTSCache::prune(cacheLimit);
            co_return TTSResult::success(reply.wav, model);
        }
        // Only an answer with an HTTP status says something about the model's quota; network
        // failures and replies without audio don't count against it.
        if (reply.httpError)
            TTSQuota::record(model, *reply.httpError);
        errors.append(model + QStringLiteral(": ") + reply.error);
        // When the connection itself failed, another model on the same host is not tried.
        if (reply.transport || (scoped && !scope))
            break;
    }
    // Checked again after the loop, because the errors just recorded may have put more models into
    // cooling down. If none is free now, or none was asked, the caller gets the quota failure with
    // the earliest reset; otherwise it gets the collected errors, as in "a: HTTP 500 | b: No audio
    // in TTS response".
    const bool anyFree = std::any_of(models.cbegin(), models.cend(),
                                     [](const QString &m) { return !TTSQuota::isCoolingDown(m); });
    if (attempts == 0 || !anyFree) {
        co_return TTSResult::failed(TTSResult::Failure::quotaExhausted,
                                    TTSQuotaExhausted::description(),
                                    TTSQuota::earliestReset(models));
    }
    co_return TTSResult::failed(TTSResult::Failure::failed, errors.join(QStringLiteral(" | ")));
}

// Gives one loudness value from 0 to 1 for each frame of an animation at `fps`. It expects 16-bit
// samples and reads only the first channel. Input too short for a header and some sound gives an
// empty list, as does an fps that is zero, negative or not a number.
QList<float> GeminiTTSService::envelope(const QByteArray &wav, double fps) {
    if (wav.size() < 45 || !(fps > 0))
        return {};
    // These read at any byte offset, aligned or not, but don't check the bounds; the conditions in
    // the loop below do that.
    const auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(wav.constData() + at); };
    const auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(wav.constData() + at); };
    qint64 rate = 24000;
    int channels = 1;
    // The classic 44-byte header is assumed if the walk finds no data chunk.
    qsizetype dataStart = 44;
    qsizetype dataLength = wav.size() - 44;
    // The chunks begin after the 12 bytes of "RIFF", size and "WAVE". The format must come before
    // the data, as the walk stops there.
    for (qsizetype at = 12; at + 8 <= wav.size();) {
        const QByteArray id = wav.mid(at, 4);
        const qint64 size = u32(at + 4);
        if (id == "fmt " && at + 16 <= wav.size()) {
            // At least 1 for both, since the channels end up in a divisor and the rate sets the
            // window.
            channels = std::max<int>(u16(at + 10), 1);
            rate = std::max<qint64>(u32(at + 12), 1);
        } else if (id == "data") {
            dataStart = at + 8;
            // The stated size is cut to the bytes really present, because a header written before
            // the length was known may claim far more.
            dataLength = qsizetype(std::min<qint64>(size, wav.size() - dataStart));
            break;
        }
        // Chunks are padded to an even length: one of 5 bytes takes 8 + 5 + 1 = 14.
        at += qsizetype(8 + size + (size & 1));
    }
    // Samples per value: 24000 Hz at 30 fps gives 800. The minimum of 1 keeps the loop moving when
    // fps exceeds the rate.
    const qint64 window = std::max<qint64>(qint64(double(rate) / fps), 1);
    const qint64 frameBytes = qint64(channels) * 2;
    const qint64 frames = dataLength / frameBytes;
    QList<float> values;
    values.reserve(qsizetype((frames + window - 1) / window));
    for (qint64 first = 0; first < frames; first += window) {
        const qint64 count = std::min(window, frames - first);
        double squares = 0;
        for (qint64 frame = first; frame < first + count; ++frame) {
            const double sample =
                qFromLittleEndian<qint16>(wav.constData() + dataStart + frame * frameBytes) /
                32768.0;
            squares += sample * sample;
        }
        // The last window may be shorter and is averaged over its own count, so the end doesn't
        // look too quiet.
        const double rms = std::sqrt(squares / double(count));
        // Maps -42 dB to 0 and -12 dB to 1, clamped outside that: an rms of 0.1 is -20 dB and
        // gives 22 / 30, about 0.73. The floor of 0.000001 keeps digital silence from reaching the
        // logarithm as zero.
        const double value = (20 * std::log10(std::max(rms, 0.000001)) + 42) / 30;
        values.append(std::isnan(value) ? 0.0f : float(std::clamp(value, 0.0, 1.0)));
    }
    return values;
}
