#pragma once

#include "core/AIProvider.h"
#include "core/NaliaConfig.h"
#include "platform/SecretStore.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>

// The AI configuration of nalia_config.json, found once and kept in memory, with the answers
// every cloud client needs: which API key to use and which Gemini REST base to call.
//
// The key is never written to the file: writers store it in the Secret Service. When no
// Secret Service answers, the key stays in memory for this run and `keyNotSaved` says so.
class NaliaConfigStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool keySaved READ keySaved NOTIFY keyStateChanged)
    Q_PROPERTY(QString keySaveError READ keySaveError NOTIFY keyStateChanged)

public:
    static inline const QString defaultGeminiBase =
        QStringLiteral("https://generativelanguage.googleapis.com/v1beta");
    static inline const QString secretKeyName = QStringLiteral("api-key");

    // How a store made without a key in its file reads the one of the Secret Service: at once,
    // waiting for the answer in the constructor, or in the background, so that the answer (up
    // to tens of milliseconds away) holds nothing up. See apiKeyRead.
    enum class KeyRead { atOnce, inBackground };

    // The one store of the program, looking up defaultCandidates() on first use.
    static NaliaConfigStore &shared();
    // The same store; when this call makes it, it reads the key as asked.
    static NaliaConfigStore &sharedReadingKey(KeyRead keyRead);

    // $NALIA_CONFIG when set, then nalia_config.json in the working directory, beside the
    // program, and in the user's configuration folder (the last is where a new file goes).
    // A file outside that folder is used only when it belongs to the user and neither group
    // nor others may change it; the log says which file is used and why one was passed over.
    static QStringList defaultCandidates();
    // The Secret Service entry of the key: "Nalia", or $NALIA_SECRET_SERVICE when set (tests
    // give each process an entry of its own, as they give it a home of its own).
    static QString defaultSecretService();

    // Settles on the first candidate that reads and decodes; otherwise on the last candidate
    // with an empty configuration. A configuration without a key takes the one stored under
    // `secretService` in the Secret Service.
    explicit NaliaConfigStore(const QStringList &candidates,
                              const QString &secretService = QStringLiteral("Nalia"),
                              KeyRead keyRead = KeyRead::atOnce, QObject *parent = nullptr);

    QString path() const { return m_path; }
    NaliaConfig &config() { return m_config; }
    const NaliaConfig &config() const { return m_config; }

    // The first non-blank of: the configuration's key, $NALIA_API_KEY, $GEMINI_API_KEY,
    // $GOOGLE_API_KEY, the user default "nalia_api_key"; trimmed. Empty when there is none.
    QString apiKey() const;
    // The configured provider; Gemini when none, or an unknown one, is configured.
    AIProvider provider() const;
    // apiKey() when the rule that routes replies sends it to Gemini, else empty: the key the
    // Gemini services beside replies (speech) may send.
    QString geminiKey() const;

    // The configured endpoint cut back to its base when it is https on the Gemini API host;
    // otherwise the default base ($NALIA_GEMINI_BASE_URL replaces it for tests).
    QString geminiBaseURL() const;

    // Writes `config` to `path` without the key (atomically; a file there that could not be
    // decoded is moved aside first), and stores the key in the Secret Service, or removes it
    // there when the key is empty. The Secret Service answers later: see keyStateChanged.
    // False when the file could not be written.
    bool write();

    // Whether the last key the store handed to the Secret Service was kept there.
    bool keySaved() const { return m_keyError.isEmpty(); }
    QString keySaveError() const { return m_keyError; }

    // Whether the key of the Secret Service is still being read in the background.
    bool readingKey() const { return m_keyReadPending; }
    // Completes once apiKey() is settled for this run: at once, or as the background read ends
    // (after everything connected to apiKeyRead before the wait began).
    QCoro::Task<> untilKeyRead();

Q_SIGNALS:
    // The key read in the background has arrived, or failed; apiKey() may have changed. A key
    // a writer stored meanwhile is newer and stays.
    void apiKeyRead();
    // After every answer of the Secret Service to a write.
    void keyStateChanged();
    // The key could not be stored; it is kept in memory for this run only. Once a run.
    void keyNotSaved(const QString &error);

private:
    static std::optional<QByteArray> readCandidate(const QString &candidate);
    void lookUp(const QStringList &candidates);
    void loadKeyFromSecretService();
    QCoro::Task<> loadKeyInBackground();
    void takeStoredKey(const SecretStore::Lookup &lookup);
    bool writeFile();
    QCoro::Task<> syncKey();
    static QString geminiBaseOverride();

    SecretStore m_secrets;
    QString m_path;
    NaliaConfig m_config;
    QString m_geminiBaseOverride;
    bool m_pathUnreadable = false;      // a file at m_path that did not decode, not yet moved aside
    std::optional<QString> m_storedKey; // what the Secret Service holds ("" none), if known
    bool m_keyReadPending = false;
    bool m_keyWrittenDuringRead = false;
    bool m_keySyncRunning = false;
    bool m_keySyncAgain = false;
    QString m_keyError;
    bool m_keyLossTold = false;
};
