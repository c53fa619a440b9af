#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <optional>

// The language-model and voice settings of nalia_config.json. Every field may be absent.
struct NaliaConfig {
    std::optional<QString> provider; // raw value of an AIProvider
    std::optional<QString> modelName;
    std::optional<QString> apiKey; // read from a hand-written file, never written to one
    std::optional<QString> endpoint;
    std::optional<QStringList> fallbackModels;
    std::optional<double> temperature;
    std::optional<bool> ttsEnabled; // absent counts as on
    std::optional<QString> ttsModel;
    std::optional<QStringList> ttsFallbackModels;
    std::optional<QString> ttsVoice;

    // The file form: the present fields except apiKey, which lives in the Secret Service.
    QJsonObject toJson() const;
    // Pretty-printed, keys sorted, slashes as they are.
    QByteArray toFileBytes() const;
    // Every key optional, null counts as absent, unknown keys are ignored; a present key of
    // another JSON type fails the whole configuration.
    static std::optional<NaliaConfig> fromJson(const QJsonValue &value);
    static std::optional<NaliaConfig> fromFileBytes(const QByteArray &bytes);

    friend bool operator==(const NaliaConfig &, const NaliaConfig &) = default;
};
