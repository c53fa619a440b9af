/*
 * Checks storing, reading and removing secrets, both with a working Secret Service and on a
 * private bus without a keyring. Calls are awaited except readNow(), which answers directly.
 * Results keep two outcomes apart: an absent item has no secret and no error, while an unreachable
 * keyring gives an error.
 */
#include "platform/SecretStore.h"
#include "support/PrivateSessionBus.h"
#include "support/TestSupport.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using TestSupport::await;

TEST(SecretStore, WriteReadRemoveThroughTheSecretService) {
    const SecretStore store(QStringLiteral("NaliaTest"));
    // The process id keeps runs at the same time from touching each other's item.
    const QString key = QStringLiteral("api-key-%1").arg(QCoreApplication::applicationPid());

    const auto written = await(store.write(key, QStringLiteral("AIza-secret")));
    ASSERT_TRUE(written.ok) << written.error.toStdString();

    EXPECT_EQ(await(store.read(key)).secret, QString("AIza-secret"));
    EXPECT_EQ(store.readNow(key).secret, QString("AIza-secret"));

    ASSERT_TRUE(await(store.remove(key)).ok);
    const auto afterRemove = await(store.read(key));
    EXPECT_EQ(afterRemove.secret, std::nullopt);
    EXPECT_TRUE(afterRemove.error.isEmpty());
}

TEST(SecretStore, AbsentItemIsNotAnError) {
    const auto lookup = SecretStore(QStringLiteral("NaliaTest")).readNow("never-written");
    EXPECT_EQ(lookup.secret, std::nullopt);
    EXPECT_TRUE(lookup.error.isEmpty());
}

namespace {

// A session bus without a running keyring: one it cannot start, and one it tries to start
// in vain (the bus would wait 25 s for it).
class KeyringlessBus : public testing::TestWithParam<QMap<QString, QString>> {};

// The map pairs a bus name with the command that should provide it. The sleeping command starts
// but never claims the name.
INSTANTIATE_TEST_SUITE_P(Buses, KeyringlessBus,
                         testing::Values(QMap<QString, QString>{},
                                         QMap<QString, QString>{
                                             {"org.freedesktop.secrets", "/bin/sleep 30"}}));

} // namespace

TEST_P(KeyringlessBus, EveryCallAnswersWithinSecondsThatTheKeyCannotBeKept) {
    const PrivateSessionBus bus(GetParam());
    ASSERT_TRUE(bus.running());
    const SecretStore store(QStringLiteral("NaliaTest"));
    QElapsedTimer clock;
    // One clock spans all four calls, so together they must stay under 10 s, well below the bus's
    // own wait for a single start.
    clock.start();
    const auto lookup = await(store.read("api-key"));
    EXPECT_EQ(lookup.secret, std::nullopt);
    EXPECT_FALSE(lookup.error.isEmpty());
    const auto written = await(store.write("api-key", "AIza-not-kept"));
    EXPECT_FALSE(written.ok);
    // The error text may reach a log or the screen, so it must not repeat the secret.
    EXPECT_FALSE(written.error.contains("AIza-not-kept"));
    EXPECT_FALSE(await(store.remove("api-key")).ok);
    EXPECT_FALSE(store.readNow("api-key").error.isEmpty());
    EXPECT_LT(clock.elapsed(), 10000);
}
