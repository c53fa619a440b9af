#include "platform/SecretStore.h"

#include <QCoroSignal>
#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

#include <memory>

namespace {

template <typename Job>
std::unique_ptr<Job> makeJob(const QString &service, const QString &key) {
    auto job = std::make_unique<Job>(service);
    job->setAutoDelete(false);
    job->setKey(key);
    return job;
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
    job->start();
    co_await qCoro(job.get(), &QKeychain::Job::finished);
    co_return lookupFrom(*job);
}

QCoro::Task<SecretStore::Outcome> SecretStore::write(const QString &key,
                                                     const QString &secret) const {
    auto job = makeJob<QKeychain::WritePasswordJob>(m_service, key);
    job->setTextData(secret);
    job->start();
    co_await qCoro(job.get(), &QKeychain::Job::finished);
    co_return outcomeFrom(*job);
}

QCoro::Task<SecretStore::Outcome> SecretStore::remove(const QString &key) const {
    auto job = makeJob<QKeychain::DeletePasswordJob>(m_service, key);
    job->start();
    co_await qCoro(job.get(), &QKeychain::Job::finished);
    co_return outcomeFrom(*job);
}

SecretStore::Lookup SecretStore::readNow(const QString &key, int timeoutMs) const {
    auto job = makeJob<QKeychain::ReadPasswordJob>(m_service, key);
    QEventLoop loop;
    bool finished = false;
    QObject::connect(job.get(), &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    job->start();
    if (!finished)
        loop.exec();
    if (!finished)
        return {std::nullopt, QStringLiteral("The Secret Service did not answer.")};
    return lookupFrom(*job);
}
