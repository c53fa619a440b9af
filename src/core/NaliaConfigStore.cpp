#include "core/NaliaConfigStore.h"

#include "core/AIRoute.h"
#include "core/KeyedAddress.h"
#include "core/UserDefaults.h"
#include "platform/AppOwned.h"
#include "platform/AppPaths.h"
#include "platform/InterruptedSaves.h"
#include "platform/StoreFile.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QCoroTimer>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>
#include <utility>

using namespace std::chrono_literals;

namespace {

const QString configFileName = QStringLiteral("nalia_config.json");
const QString geminiHost = QStringLiteral("generativelanguage.googleapis.com");

// Only https to the Gemini API host may receive the key as a configured Gemini endpoint.
bool isGeminiEndpoint(const QString &endpoint) {
    const QUrl url(endpoint, QUrl::StrictMode);
    return url.isValid() && url.scheme() == QLatin1String("https") && url.host() == geminiHost &&
           endpoint.contains(geminiHost);
}

} // namespace

NaliaConfigStore &NaliaConfigStore::shared() {
    return sharedReadingKey(KeyRead::atOnce);
}

NaliaConfigStore &NaliaConfigStore::sharedReadingKey(KeyRead keyRead) {
    static QPointer<NaliaConfigStore> store;
    return AppOwned::instance(store, [keyRead] {
        return new NaliaConfigStore(defaultCandidates(), defaultSecretService(), keyRead);
    });
}

QString NaliaConfigStore::defaultSecretService() {
    const QString fromEnvironment = qEnvironmentVariable("NALIA_SECRET_SERVICE");
    return fromEnvironment.isEmpty() ? QStringLiteral("Nalia") : fromEnvironment;
}

QStringList NaliaConfigStore::defaultCandidates() {
    QStringList candidates;
    const QString fromEnvironment = qEnvironmentVariable("NALIA_CONFIG");
    if (!fromEnvironment.isEmpty())
        candidates.append(fromEnvironment);
    candidates.append(QDir::current().absoluteFilePath(configFileName));
    candidates.append(
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(configFileName));
    candidates.append(QDir(AppPaths::configDir()).absoluteFilePath(configFileName));
    return candidates;
}

NaliaConfigStore::NaliaConfigStore(const QStringList &candidates, const QString &secretService,
                                   KeyRead keyRead, QObject *parent)
    : QObject(parent)
    , m_secrets(secretService)
    , m_geminiBaseOverride(geminiBaseOverride()) {
    Q_ASSERT(!candidates.isEmpty());
    lookUp(candidates);
    InterruptedSaves::removeBeside(m_path);
    if (m_config.apiKey)
        return;
    if (keyRead == KeyRead::inBackground)
        loadKeyInBackground();
    else
        loadKeyFromSecretService();
}

// A file anywhere but in the user's own configuration folder may have been put there by someone
// else (a shared folder the program was started in): it is read only when it is the user's own
// and no one else may change it, since it says where the chats and the key are sent.
std::optional<QByteArray> NaliaConfigStore::readCandidate(const QString &candidate) {
    if (QFileInfo(candidate).absolutePath() == QDir::cleanPath(AppPaths::configDir()))
        return StoreFile::read(candidate);
    QString refusal;
    const std::optional<QByteArray> bytes = StoreFile::readTrusted(candidate, &refusal);
    if (!refusal.isEmpty())
        qWarning("The configuration file %s is not used: %s.", qUtf8Printable(candidate),
                 qUtf8Printable(refusal));
    return bytes;
}

void NaliaConfigStore::lookUp(const QStringList &candidates) {
    for (const QString &candidate : candidates) {
        const auto bytes = readCandidate(candidate);
        const auto config = bytes ? NaliaConfig::fromFileBytes(*bytes) : std::nullopt;
        if (config) {
            m_path = candidate;
            m_config = *config;
            qInfo("The configuration is read from %s.", qUtf8Printable(m_path));
            return;
        }
    }
    m_path = candidates.last();
    m_pathUnreadable = QFileInfo::exists(m_path);
    qInfo("No configuration file was read; a new one goes to %s.", qUtf8Printable(m_path));
}

void NaliaConfigStore::loadKeyFromSecretService() {
    takeStoredKey(m_secrets.readNow(secretKeyName));
}

QCoro::Task<> NaliaConfigStore::loadKeyInBackground() {
    m_keyReadPending = true;
    QPointer<NaliaConfigStore> self(this);
    // The answer comes after the store is made, also when it is known at once (no bus).
    co_await QCoro::sleepFor(0ms);
    if (!self)
        co_return;
    const SecretStore secrets = m_secrets;
    const SecretStore::Lookup lookup = co_await secrets.read(secretKeyName);
    if (!self)
        co_return;
    m_keyReadPending = false;
    // What the Secret Service held before a key was written meanwhile is stale, as a value
    // and as a record of what it holds now.
    if (!std::exchange(m_keyWrittenDuringRead, false))
        takeStoredKey(lookup);
    Q_EMIT apiKeyRead();
}

QCoro::Task<> NaliaConfigStore::untilKeyRead() {
    if (m_keyReadPending)
        co_await qCoro(this, &NaliaConfigStore::apiKeyRead);
}

void NaliaConfigStore::takeStoredKey(const SecretStore::Lookup &lookup) {
    if (!lookup.error.isEmpty()) {
        qWarning("The API key could not be read from the Secret Service: %s",
                 qUtf8Printable(lookup.error));
        return;
    }
    m_storedKey = lookup.secret.value_or(QString());
    m_config.apiKey = lookup.secret;
}

QString NaliaConfigStore::apiKey() const {
    const QList<std::optional<QString>> sources = {
        m_config.apiKey,
        qEnvironmentVariable("NALIA_API_KEY"),
        qEnvironmentVariable("GEMINI_API_KEY"),
        qEnvironmentVariable("GOOGLE_API_KEY"),
        UserDefaults::plainAPIKey(),
    };
    for (const auto &source : sources) {
        const QString key = source.value_or(QString()).trimmed();
        if (!key.isEmpty())
            return key;
    }
    return {};
}

AIProvider NaliaConfigStore::provider() const {
    return aiProviderFromRaw(m_config.provider.value_or(QString())).value_or(AIProvider::gemini);
}

QString NaliaConfigStore::geminiKey() const {
    const QString key = apiKey();
    return AIRoutes::routeFor(provider(), key) == AIRoute::gemini ? key : QString();
}

QString NaliaConfigStore::geminiBaseOverride() {
    QString base = qEnvironmentVariable("NALIA_GEMINI_BASE_URL").trimmed();
    if (base.isEmpty())
        return {};
    if (!KeyedAddress::mayCarryKey(QUrl(base, QUrl::StrictMode))) {
        qWarning("NALIA_GEMINI_BASE_URL is ignored: only https, or http on loopback, is used.");
        return {};
    }
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

QString NaliaConfigStore::geminiBaseURL() const {
    QString endpoint = m_config.endpoint.value_or(QString()).trimmed();
    if (!isGeminiEndpoint(endpoint))
        return m_geminiBaseOverride.isEmpty() ? defaultGeminiBase : m_geminiBaseOverride;
    const qsizetype models = endpoint.indexOf(QLatin1String("/models/"));
    if (models >= 0)
        endpoint.truncate(models);
    if (endpoint.endsWith(QLatin1Char('/')))
        endpoint.chop(1);
    return endpoint;
}

bool NaliaConfigStore::write() {
    // Until the stored key has arrived nobody has seen it, so an empty key written now (say
    // with a new model) is no choice about it.
    if (m_keyReadPending && !m_config.apiKey.value_or(QString()).isEmpty())
        m_keyWrittenDuringRead = true;
    const bool written = writeFile();
    syncKey();
    return written;
}

bool NaliaConfigStore::writeFile() {
    if (m_pathUnreadable) {
        const auto aside = StoreFile::moveAside(m_path);
        if (!aside) {
            qWarning("%s could not be decoded nor moved aside; it is left as it is.",
                     qUtf8Printable(m_path));
            return false;
        }
        qWarning("%s could not be decoded and was kept as %s.", qUtf8Printable(m_path),
                 qUtf8Printable(*aside));
        m_pathUnreadable = false;
    }
    StoreFile::makePrivateFolder(QFileInfo(m_path).absolutePath());
    QString error;
    if (!StoreFile::writeAtomically(m_path, m_config.toFileBytes(), &error)) {
        qWarning("%s could not be written: %s", qUtf8Printable(m_path), qUtf8Printable(error));
        return false;
    }
    return true;
}

// One Secret Service write at a time, always of the newest key, so quick successive writes
// cannot land out of order. A key the Secret Service already holds is not written again, and
// a stored key that could not be read at start is never cleared for want of one in memory.
QCoro::Task<> NaliaConfigStore::syncKey() {
    if (m_keySyncRunning) {
        m_keySyncAgain = true;
        co_return;
    }
    m_keySyncRunning = true;
    QPointer<NaliaConfigStore> self(this);
    SecretStore::Outcome outcome{true, {}};
    do {
        m_keySyncAgain = false;
        const QString key = m_config.apiKey.value_or(QString());
        outcome = {true, {}};
        if (m_storedKey == key || (key.isEmpty() && !m_storedKey))
            continue;
        const SecretStore secrets = m_secrets;
        if (key.isEmpty())
            outcome = co_await secrets.remove(secretKeyName);
        else
            outcome = co_await secrets.write(secretKeyName, key);
        if (!self)
            co_return;
        if (outcome.ok)
            m_storedKey = key;
    } while (m_keySyncAgain);
    m_keySyncRunning = false;
    m_keyError = outcome.ok ? QString() : outcome.error;
    Q_EMIT keyStateChanged();
    // A key typed without a keyring fails at every keystroke; the user is told once.
    if (!outcome.ok && !std::exchange(m_keyLossTold, true))
        Q_EMIT keyNotSaved(m_keyError);
}
