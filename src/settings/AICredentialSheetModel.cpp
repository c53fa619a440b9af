/*
 * Puts a QObject face on the AI client for the credential sheet. Reads go straight to the client
 * and writes are handed to it; the client's change signals come back as this model's own, so no
 * value is held here that could fall out of step. Without a client the reads give empty text, -1
 * or false, and the writes do nothing. The keyring warning and the config path come from the
 * shared config store instead, whichever client is set.
 */
#include "settings/AICredentialSheetModel.h"

#include "ai/AIEndpoints.h"
#include "ai/NaliaAIClient.h"
#include "core/NaliaConfigStore.h"

#include <QDir>

AICredentialSheetModel::AICredentialSheetModel(QObject *parent)
    : QObject(parent)
    , m_store(NaliaConfigStore::shared()) {
    // Connected once here rather than in setClient(), because the store stays the same when the
    // client changes.
    connect(&m_store, &NaliaConfigStore::keyStateChanged, this,
            &AICredentialSheetModel::keyringWarningChanged);
}

void AICredentialSheetModel::setClient(NaliaAIClient *client) {
    if (client == m_client)
        return;
    // Cuts every link from the old client to this model; otherwise its later changes would still
    // be announced here as if they were the new client's.
    if (m_client)
        disconnect(m_client, nullptr, this, nullptr);
    m_client = client;
    if (client) {
        connect(client, &NaliaAIClient::providerChanged, this,
                &AICredentialSheetModel::providerChanged);
        connect(client, &NaliaAIClient::apiKeyChanged, this,
                &AICredentialSheetModel::apiKeyChanged);
        connect(client, &NaliaAIClient::modelNameChanged, this,
                &AICredentialSheetModel::modelNameChanged);
        connect(client, &NaliaAIClient::customEndpointChanged, this,
                &AICredentialSheetModel::customEndpointChanged);
        connect(client, &NaliaAIClient::connectionStatusTextChanged, this,
                &AICredentialSheetModel::statusTextChanged);
    }
    // Sent after m_client is set, so whoever reads a property in answer gets the new client's
    // value, or the empty one when the client is null.
    Q_EMIT clientChanged();
    Q_EMIT providerChanged();
    Q_EMIT apiKeyChanged();
    Q_EMIT modelNameChanged();
    Q_EMIT customEndpointChanged();
    Q_EMIT statusTextChanged();
}

QStringList AICredentialSheetModel::providers() {
    QStringList names;
    for (const AIProvider provider : allAIProviders())
        names.append(rawValue(provider));
    return names;
}

QString AICredentialSheetModel::provider() const {
    return m_client ? m_client->providerName() : QString();
}

int AICredentialSheetModel::providerIndex() const {
    // Looks the name up in the same list the sheet shows, so the row matches providers(); a name
    // not in that list also gives -1.
    return m_client ? int(providers().indexOf(provider())) : -1;
}

QString AICredentialSheetModel::apiKey() const {
    return m_client ? m_client->apiKey() : QString();
}

void AICredentialSheetModel::setApiKey(const QString &key) {
    if (m_client)
        m_client->setApiKey(key);
}

QString AICredentialSheetModel::modelName() const {
    return m_client ? m_client->modelName() : QString();
}

void AICredentialSheetModel::setModelName(const QString &model) {
    if (m_client)
        m_client->setModelName(model);
}

QString AICredentialSheetModel::customEndpoint() const {
    return m_client ? m_client->customEndpoint() : QString();
}

void AICredentialSheetModel::setCustomEndpoint(const QString &endpoint) {
    if (m_client)
        m_client->setCustomEndpoint(endpoint);
}

bool AICredentialSheetModel::endpointShown() const {
    return m_client && m_client->provider() == AIProvider::openAI;
}

QString AICredentialSheetModel::endpointPlaceholder() {
    return AIEndpoints::defaultEndpoint(AIProvider::openAI);
}

QString AICredentialSheetModel::statusText() const {
    return m_client ? m_client->connectionStatusText() : QString();
}

QString AICredentialSheetModel::storageText() {
    return tr("It is kept in your desktop's keyring as you type it, never in a file; the "
              "provider, model and endpoint are saved in");
}

QString AICredentialSheetModel::configPath() const {
    return QDir::toNativeSeparators(m_store.path());
}

QString AICredentialSheetModel::keyringWarning() const {
    if (m_store.keySaved())
        return {};
    return tr("Your keyring did not take the key, so it was not saved: it works until Nalia "
              "quits.");
}

void AICredentialSheetModel::chooseProvider(const QString &name) {
    const std::optional<AIProvider> chosen = aiProviderFromRaw(name);
    // Leaving early for the provider in use is what keeps a model or endpoint the user typed; an
    // unknown name ends here too.
    if (!m_client || !chosen || *chosen == m_client->provider())
        return;
    m_client->setProvider(*chosen);
    m_client->setModelName(AIEndpoints::defaultModel(*chosen));
    // Written for every provider, even where endpointShown() is false. The key is not touched by
    // the switch.
    m_client->setCustomEndpoint(AIEndpoints::defaultEndpoint(*chosen));
}
