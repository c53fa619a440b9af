#pragma once

#include <QString>

// The outcome of one request to a language-model service: the reply text, or a description of
// what went wrong (which may itself be empty, when a service answered an error without words).
// Descriptions never hold the API key.
struct AITextOutcome {
    bool ok = false;
    QString text;
    QString error;
    // A failure because the service answered, but with no words: for a reply a fault, for a
    // transcription the sign that nothing was said.
    bool answeredEmpty = false;

    static AITextOutcome success(const QString &text) { return {true, text, {}}; }
    static AITextOutcome failure(const QString &error) { return {false, {}, error}; }
};
