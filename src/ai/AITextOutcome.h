#pragma once

#include <QString>

// The outcome of one request to a language-model service: the reply text, or a description of
// what went wrong (which may itself be empty, when a service answered an error without words).
// Descriptions never hold the API key.
struct AITextOutcome {
    bool ok = false;
    QString text;
    QString error;

    static AITextOutcome success(const QString &text) { return {true, text, {}}; }
    static AITextOutcome failure(const QString &error) { return {false, {}, error}; }
};
