#pragma once

#include "core/BackgroundTheme.h"

#include <QByteArray>
#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <optional>

// The user's appearance, persona and voice-behaviour choices, stored as one JSON value. Every
// field is a property too, so views can read it and write it by name.
struct NaliaSettingsData {
    Q_GADGET
    Q_PROPERTY(QString theme READ themeName WRITE setThemeName)
    Q_PROPERTY(QString color1 MEMBER color1)
    Q_PROPERTY(QString color2 MEMBER color2)
    Q_PROPERTY(QString photoPath MEMBER photoPath)
    Q_PROPERTY(bool accentFollowsMood MEMBER accentFollowsMood)
    Q_PROPERTY(QString accent MEMBER accent)
    Q_PROPERTY(double glass MEMBER glass)
    Q_PROPERTY(QString appearance MEMBER appearance)
    Q_PROPERTY(double characterScale MEMBER characterScale)
    Q_PROPERTY(double characterX MEMBER characterX)
    Q_PROPERTY(double characterY MEMBER characterY)
    Q_PROPERTY(bool sparkles MEMBER sparkles)
    Q_PROPERTY(bool glints MEMBER glints)
    Q_PROPERTY(bool aura MEMBER aura)
    Q_PROPERTY(bool animatedBackground MEMBER animatedBackground)
    Q_PROPERTY(QString persona MEMBER persona)
    Q_PROPERTY(double speechRate MEMBER speechRate)
    Q_PROPERTY(bool autoSpeak MEMBER autoSpeak)
    Q_PROPERTY(bool bargeIn MEMBER bargeIn)
    Q_PROPERTY(double silenceSeconds MEMBER silenceSeconds)

public:
    BackgroundTheme theme = BackgroundTheme::peachRose;
    QString color1 = QStringLiteral("#3A1C71");
    QString color2 = QStringLiteral("#D76D77");
    QString photoPath;
    bool accentFollowsMood = true;
    QString accent = QStringLiteral("#FFD36B");
    double glass = 0.55;
    QString appearance = QStringLiteral("dark"); // "light", "dark" or "system"
    double characterScale = 1.0;
    double characterX = 0;
    double characterY = 0;
    bool sparkles = true;
    bool glints = true;
    bool aura = true;
    bool animatedBackground = true;
    QString persona = QStringLiteral("classic");
    double speechRate = 1.0;
    bool autoSpeak = true;
    bool bargeIn = false;
    double silenceSeconds = 1.8;

    QString themeName() const { return rawValue(theme); }
    // Ignores a name that is not a theme.
    void setThemeName(const QString &name);

    // Sets one field by its name; false (and nothing changed) for an unknown field, a value
    // of another type or an unknown theme.
    bool setField(const QString &name, const QVariant &value);

    // Twenty keys named as the fields, the theme as its raw value.
    QJsonObject toJson() const;
    // Compact JSON with escaped slashes; nothing when a number is not finite.
    std::optional<QByteArray> toStoredBytes() const;
    // Strict: all twenty keys with their JSON types and a known theme.
    static std::optional<NaliaSettingsData> fromJson(const QJsonValue &value);
    static std::optional<NaliaSettingsData> fromStoredBytes(const QByteArray &bytes);

    friend bool operator==(const NaliaSettingsData &, const NaliaSettingsData &) = default;
};
Q_DECLARE_METATYPE(NaliaSettingsData)
