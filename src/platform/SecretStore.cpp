#include "platform/SecretStore.h"

#include <QCoroDBus>
#include <QCoroSignal>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <qt6keychain/keychain.h>

#include <chrono>
#include <memory>

using namespace std::chrono_literals;

namespace {

const QString secretServiceName = QStringLiteral("org.freedesktop.secrets");
const QString noSecretService =
    QStringLiteral("No keyring (Secret Service) runs on this desktop, so the key cannot be kept.");
const QString noAnswer = QStringLiteral("The keyring (Secret Service) did not answer in time.");
// A keyring that answers does so in milliseconds; one the bus is still trying to start may
// take the bus's whole activation time (25 s), which nobody should wait for.
constexpr auto answerLimit = 2s;

// Whether the bus has a Secret Service or can start one. Asking the service itself when it
// has neither waits for an activation that never comes.
QCoro::Task<bool> secretServiceReachable() {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusConnectionInterface *daemon = bus.interface();
    if (!bus.isConnected() || !daemon)
        co_return false;
    const QDBusReply<bool> owned =
        co_await daemon->asyncCall(QStringLiteral("NameHasOwner"), secretServiceName);
    if (owned.isValid() && owned.value())
        co_return true;
    const QDBusReply<QStringList> activatable =
        co_await daemon->asyncCall(QStringLiteral("ListActivatableNames"));
    co_return activatable.isValid() && activatable.value().contains(secretServiceName);
}

// A job QtKeychain may still be running when its caller stops waiting: such a job is not
// deleted under it, but deletes itself once it ends.
struct JobRelease {
    void operator()(QKeychain::Job *job) const {
        if (finished)
            delete job;
        else
            QObject::connect(job, &QKeychain::Job::finished, job, &QObject::deleteLater);
    }
    bool finished = false;
};

template <typename Job>
using JobHandle = std::unique_ptr<Job, JobRelease>;

template <typename Job>
JobHandle<Job> makeJob(const QString &service, const QString &key) {
    JobHandle<Job> job(new Job(service));
    job->setAutoDelete(false);
    job->setKey(key);
    return job;
}

// Starts `job` once a Secret Service is there to take it and waits at most answerLimit;
// empty when it ended, else why it did not.
template <typename Job>
QCoro::Task<QString> runBounded(JobHandle<Job> &job) {
    if (!co_await secretServiceReachable())
        co_return noSecretService;
    job->start();
    const auto ended = co_await qCoro(job.get(), &QKeychain::Job::finished, answerLimit);
    job.get_deleter().finished = ended.has_value();
    co_return ended ? QString() : noAnswer;
}

SecretStore::Lookup lookupFrom(const QKeychain::ReadPasswordJob &job) {
    switch (job.error()) {
    case QKeychain::NoError:
        return {job.textData(), {}};
    case QKeychain::EntryNotFound:
        return {};
    default:
        return {std::nullopt, job.errorString()};
    }
}

SecretStore::Outcome outcomeFrom(const QKeychain::Job &job) {
    if (job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound)
        return {true, {}};
    return {false, job.errorString()};
}

} // namespace

SecretStore::SecretStore(QString service)
    : m_service(std::move(service)) {
}

QCoro::Task<SecretStore::Lookup> SecretStore::read(const QString &key) const {
    auto job = makeJob<QKeychain::ReadPasswordJob>(m_service, key);
    const QString failure = co_await runBounded(job);
    if (!failure.isEmpty())
        co_return Lookup{std::nullopt, failure};
    co_return lookupFrom(*job);
}

QCoro::Task<SecretStore::Outcome> SecretStore::write(const QString &key,
                                                     const QString &secret) const {
    auto job = makeJob<QKeychain::WritePasswordJob>(m_service, key);
    job->setTextData(secret);
    const QString failure = co_await runBounded(job);
    if (!failure.isEmpty())
        co_return Outcome{false, failure};
    co_return outcomeFrom(*job);
}

QCoro::Task<SecretStore::Outcome> SecretStore::remove(const QString &key) const {
    auto job = makeJob<QKeychain::DeletePasswordJob>(m_service, key);
    const QString failure = co_await runBounded(job);
    if (!failure.isEmpty())
        co_return Outcome{false, failure};
    co_return outcomeFrom(*job);
}

SecretStore::Lookup SecretStore::readNow(const QString &key) const {
    return QCoro::waitFor(read(key));
}
