#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

// What became of one synthesis: the WAV and the model that made it ("cached" for the speech
// cache), or why no model gave audio.
struct TTSResult {
    enum class Failure { none, quotaExhausted, failed };

    QByteArray wav;
    QString model;
    Failure failure = Failure::none;
    QString error;                    // the failure's description; never holds the key
    std::optional<QDateTime> resetAt; // quotaExhausted: when a model is free again

    bool ok() const { return failure == Failure::none; }

    static TTSResult success(const QByteArray &wav, const QString &model) {
        return {wav, model, Failure::none, {}, {}};
    }
    static TTSResult failed(Failure failure, const QString &error,
                            std::optional<QDateTime> resetAt = std::nullopt) {
        return {{}, {}, failure, error, resetAt};
    }
};

// The cloud voice: turns a line of text into WAV audio with Gemini speech generation, answering
// from the speech cache when it can and otherwise walking the models in order, skipping those
// that cool down. Made afresh for each request: `GeminiTTSService{key, base}`.
struct GeminiTTSService {
    QString apiKey;
    QString baseURL; // the REST base up to and including the version path, no trailing slash
    // One budget for the whole walk over the models.
    std::chrono::milliseconds budget{45'000};

    // The five speech models the chain rotates over, in order.
    static const QStringList allModels;

    // `preferred`, then allModels, each id at its first occurrence only.
    static QStringList modelChain(const QStringList &preferred);

    // Synthesises `text` (already cleaned) with the prebuilt `voice`. A transport failure or
    // the end of the budget skips the models left (they share one host). Destroying `scope`
    // cancels the request under way; the result is then a failure.
    QCoro::Task<TTSResult> synthesize(QString text, QStringList models, QString voice,
                                      QPointer<QObject> scope = {}) const;

    // One loudness value in 0…1 per 1/fps seconds of the clip's first channel: -42 dBFS and
    // quieter give 0, -12 dBFS and louder give 1.
    static QList<float> envelope(const QByteArray &wav, double fps);

    // The request body for one model.
    static QByteArray requestBody(const QString &text, const QString &voice);
};
