#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

// The arguments of one tool call as the model sent them. The text and number readers are
// lenient: a missing or unreadable value gives the empty string or the caller's default. The
// clamped reader is strict, for numbers a tool cannot do without.
class ToolArguments {
public:
    explicit ToolArguments(QJsonObject values = {});

    // A string trimmed of white space and line feeds; another value as its plain text
    // ("75", "33.9", "true"); the empty string when absent.
    QString s(const QString &key) const;
    // A number truncated toward zero; else the text of s() when it is a decimal integer with an
    // optional sign and nothing else; else the fallback. Numbers beyond the int range, and
    // values that are not finite, give the fallback too.
    int i(const QString &key, int fallback) const;
    // A finite number, or the text of a decimal integer with an optional sign, truncated toward
    // zero and clamped to min...max; nothing when absent, not finite or of another kind, so
    // that a tool which needs the number can refuse rather than guess.
    std::optional<int> clamped(const QString &key, int min, int max) const;
    // The value as sent; undefined when absent.
    QJsonValue value(const QString &key) const { return m_values.value(key); }

private:
    QJsonObject m_values;
};
