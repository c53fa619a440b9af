#pragma once

#include "ai/NaliaAIClient.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class NaliaConfigStore;

// What the AI credential sheet shows and changes: the provider, key, model and endpoint of the
// AI client, each saved by the client as it is written, with the client's status line and the
// keyring's answer to the last key it was given. The sheet keeps nothing of its own.
class AICredentialSheetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(NaliaAIClient *client READ client WRITE setClient NOTIFY clientChanged)
    Q_PROPERTY(QStringList providers READ providers CONSTANT)
    Q_PROPERTY(QString provider READ provider NOTIFY providerChanged)
    Q_PROPERTY(int providerIndex READ providerIndex NOTIFY providerChanged)
    Q_PROPERTY(QString apiKey READ apiKey WRITE setApiKey NOTIFY apiKeyChanged)
    Q_PROPERTY(QString modelName READ modelName WRITE setModelName NOTIFY modelNameChanged)
    Q_PROPERTY(QString customEndpoint READ customEndpoint WRITE setCustomEndpoint NOTIFY
                   customEndpointChanged)
    // Only the OpenAI-compatible service takes an address of the user's choice.
    Q_PROPERTY(bool endpointShown READ endpointShown NOTIFY providerChanged)
    Q_PROPERTY(QString endpointPlaceholder READ endpointPlaceholder CONSTANT)
    // Whether anything is typed in the key field; the status dot is green then.
    Q_PROPERTY(bool keyEntered READ keyEntered NOTIFY apiKeyChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY statusTextChanged)
    // Where the key and the other settings are kept, in words for the user.
    Q_PROPERTY(QString storageText READ storageText CONSTANT)
    Q_PROPERTY(QString configPath READ configPath CONSTANT)
    // Empty while the keyring keeps the key; otherwise why it lasts for this run only.
    Q_PROPERTY(QString keyringWarning READ keyringWarning NOTIFY keyringWarningChanged)

public:
    explicit AICredentialSheetModel(QObject *parent = nullptr);

    NaliaAIClient *client() const { return m_client; }
    void setClient(NaliaAIClient *client);

    static QStringList providers();
    QString provider() const;
    // The provider's row in `providers`, -1 without a client.
    int providerIndex() const;
    QString apiKey() const;
    void setApiKey(const QString &key);
    QString modelName() const;
    void setModelName(const QString &model);
    QString customEndpoint() const;
    void setCustomEndpoint(const QString &endpoint);
    bool endpointShown() const;
    static QString endpointPlaceholder();
    bool keyEntered() const { return !apiKey().isEmpty(); }
    QString statusText() const;
    static QString storageText();
    QString configPath() const;
    QString keyringWarning() const;

    // The user's pick of a provider: a different one also takes its own default model and
    // endpoint, replacing what was typed; picking the one in use changes nothing.
    Q_INVOKABLE void chooseProvider(const QString &name);

Q_SIGNALS:
    void clientChanged();
    void providerChanged();
    void apiKeyChanged();
    void modelNameChanged();
    void customEndpointChanged();
    void statusTextChanged();
    void keyringWarningChanged();

private:
    QPointer<NaliaAIClient> m_client;
    NaliaConfigStore &m_store;
};
