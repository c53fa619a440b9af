#include "platform/SecretStore.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using TestSupport::await;

TEST(SecretStore, WriteReadRemoveThroughTheSecretService) {
    const SecretStore store(QStringLiteral("NaliaTest"));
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
