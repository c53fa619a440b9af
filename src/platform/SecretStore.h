#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

// Secrets of the app (the AI API key) in the desktop's Secret Service, through QtKeychain.
// Nothing here ever falls back to a file: when no Secret Service answers, the caller learns
// it from the outcome and decides what to keep in memory. Every call answers within about two
// seconds, at once when the session bus has no Secret Service and cannot start one.
class SecretStore {
public:
    struct Lookup {
        std::optional<QString> secret; // absent when there is no such item
        QString error;                 // empty unless the Secret Service failed
    };
    struct Outcome {
        bool ok = false;
        QString error;
    };

    explicit SecretStore(QString service = QStringLiteral("Nalia"));

    QCoro::Task<Lookup> read(const QString &key) const;
    QCoro::Task<Outcome> write(const QString &key, const QString &secret) const;
    QCoro::Task<Outcome> remove(const QString &key) const;

    // Waits for the answer of read() in a local event loop, for the one read at start-up whose
    // caller is synchronous.
    Lookup readNow(const QString &key) const;

private:
    QString m_service;
};
