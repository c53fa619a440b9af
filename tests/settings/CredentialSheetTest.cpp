/*
 * Drives the credential sheet with real clicks and key presses in a window and follows each value
 * to where it ends up: the AI client, the configuration file or the keyring. The provider, model
 * and endpoint are written to the file, but the key may go only to the keyring. A second fixture
 * cuts off the session bus, to show that a key which cannot be kept there still works for this run
 * and is not written to a file instead.
 */
#include "ai/AIEndpoints.h"
#include "ai/NaliaAIClient.h"
#include "core/NaliaConfig.h"
#include "core/NaliaConfigStore.h"
#include "platform/Preferences.h"
#include "platform/SecretStore.h"
#include "support/QmlFixture.h"
#include "support/TestSupport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using TestSupport::await;
using TestSupport::filesHolding;
using TestSupport::readFile;

namespace {

const QString geminiBase = NaliaConfigStore::defaultGeminiBase;

// Reads the mode by its enum name through the meta-object, so the test needs no private Qt Quick
// header and no number for the mode.
QByteArray echoMode(const QQuickItem *field) {
    const QMetaProperty property =
        field->metaObject()->property(field->metaObject()->indexOfProperty("echoMode"));
    return property.enumerator().valueToKey(property.read(field).toInt());
}

// The sheet over the real AI client, whose configuration starts with a model and an endpoint
// of the user's own and no key.
class CredentialSheetTest : public testing::Test {
protected:
    // The file and NALIA_CONFIG must be in place before the client is made, and the client before
    // the view that is given it. A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        const QJsonObject config{{"provider", "Google Gemini"},
                                 {"modelName", "my-own-model"},
                                 {"endpoint", "https://generativelanguage.googleapis.com/v1alpha"},
                                 {"apiKey", ""}};
        TestSupport::writeFile(configPath(), QJsonDocument(config).toJson());
        qputenv("NALIA_CONFIG", configPath().toUtf8());
        client = std::make_unique<NaliaAIClient>();
        view = QmlFixture::fromSource(R"(
            import QtQuick
            import Nalia
            Item {
                id: root
                required property QtObject aiClient
                AICredentialSettingsSheet {
                    client: root.aiClient
                    visible: true
                }
            })",
                                      {{"aiClient", QVariant::fromValue<QObject *>(client.get())}},
                                      QSize(600, 700));
        ASSERT_TRUE(view->ok()) << view->errors().toStdString();
        ASSERT_TRUE(view->show());
    }

    static QString configPath() { return TestSupport::homeDir() + "/nalia_config.json"; }
    // A file that cannot be parsed gives an empty configuration, which then fails the caller's
    // comparison.
    NaliaConfig savedConfig() const {
        return NaliaConfig::fromFileBytes(readFile(configPath())).value_or(NaliaConfig{});
    }

    // Items of the sheet live in the window's overlay, not below the root.
    QQuickItem *item(const QString &name) const {
        QQuickItem *found = nullptr;
        // A std::function because a lambda cannot call itself by name. The walk goes through
        // visual children, depth first, and the first item with the name wins.
        std::function<void(QQuickItem *)> visit = [&](QQuickItem *at) {
            if (found)
                return;
            if (at->objectName() == name)
                found = at;
            for (QQuickItem *child : at->childItems())
                visit(child);
        };
        visit(view->window()->contentItem());
        EXPECT_NE(found, nullptr) << "no item " << name.toStdString();
        return found;
    }
    QString text(const QString &name) const { return item(name)->property("text").toString(); }
    bool shown(const QString &name) const { return item(name)->isVisible(); }
    QColor dotColour() const { return item("statusDot")->property("color").value<QColor>(); }

    void type(const QString &field, const QString &text) {
        view->click(item(field));
        // The click puts the cursor wherever it lands in the text; typing appends.
        QTest::keyClick(view->window(), Qt::Key_End);
        // Each character is sent as a Latin-1 key, so text passed in here must stay within that
        // set.
        for (const QChar c : text) // Qt 6.4 types strings into widgets only
            QTest::keyClick(view->window(), c.toLatin1());
    }
    // Selecting everything first lets one Backspace empty the field in a single edit, however long
    // the key is.
    void eraseKey() {
        view->click(item("keyField"));
        QTest::keyClick(view->window(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(view->window(), Qt::Key_Backspace);
    }
    // Waits until the keyring has answered for the key as it stands now.
    // Without a bus at all the keyring's refusal comes at once, before anything listens.
    static bool keyringAnswered() {
        NaliaConfigStore &store = NaliaConfigStore::shared();
        // keySaved() is asked first because a refusal that has already come sends no second
        // signal, and waiting for one would use up the 15 seconds and fail.
        if (!store.keySaved())
            return true;
        QSignalSpy answered(&store, &NaliaConfigStore::keyStateChanged);
        return answered.wait(15000);
    }

    // Declared before the view so that it is destroyed after it; the sheet holds a pointer to the
    // client.
    std::unique_ptr<NaliaAIClient> client;
    std::unique_ptr<QmlFixture> view;
};

TEST_F(CredentialSheetTest, OpeningShowsTheStoredValuesAndChangesNothing) {
    const QByteArray before = readFile(configPath());
    EXPECT_EQ(text("modelField"), "my-own-model");
    // The endpoint stays hidden under Gemini even though the file holds one of the user's own.
    EXPECT_FALSE(shown("endpointColumn"));
    EXPECT_EQ(text("statusText"), "Offline mode (add an API key in Settings)");
    // Compared byte for byte: even saving the same values in another layout would count as a
    // change.
    EXPECT_EQ(readFile(configPath()), before);
}

// The key, model and endpoint fields, the provider picker and Done are the app's own controls.
TEST_F(CredentialSheetTest, DrawsTheAppsOwnControls) {
    EXPECT_EQ(QmlFixture::stockControls(view->window()->contentItem()), QStringList());
}

TEST_F(CredentialSheetTest, APickedProviderBringsItsDefaultsAndOnlyOpenAIShowsTheEndpoint) {
    struct Step {
        QString provider;
        QString model;
        QString endpoint;
        bool endpointShown;
    };
    // Gemini comes last because it is the provider at the start, and picking the one in use brings
    // no defaults. The check after the loop also relies on ending there.
    const QList<Step> steps = {
        {"Anthropic Claude", "claude-3-5-sonnet-latest", AIEndpoints::anthropicMessagesURL(),
         false},
        {"OpenAI / Compatible", "gpt-4o", AIEndpoints::defaultOpenAIURL(), true},
        {"Google Gemini", "gemini-3-flash-preview", geminiBase, false},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.provider.toStdString());
        // Leaves typed text in the field so the pick has something to replace: in the first round
        // "my-own-model-typed" must become "claude-3-5-sonnet-latest".
        type("modelField", "-typed");
        view->click(item("provider " + step.provider));
        EXPECT_EQ(client->providerName(), step.provider);
        EXPECT_EQ(text("modelField"), step.model);
        EXPECT_EQ(client->customEndpoint(), step.endpoint);
        EXPECT_EQ(shown("endpointColumn"), step.endpointShown);
        const NaliaConfig saved = savedConfig();
        EXPECT_EQ(saved.provider, step.provider);
        EXPECT_EQ(saved.modelName, step.model);
        EXPECT_EQ(saved.endpoint, step.endpoint);
    }

    // The provider in use, picked again, keeps what was typed.
    type("modelField", "-mine");
    view->click(item("provider Google Gemini"));
    EXPECT_EQ(client->modelName(), "gemini-3-flash-preview-mine");
    EXPECT_EQ(savedConfig().modelName, "gemini-3-flash-preview-mine");
}

TEST_F(CredentialSheetTest, TheTypedKeyIsMaskedAndKeptInTheKeyringOnly) {
    // The process id sets this key apart from one left by another run, so finding it in the
    // keyring or in a file points to this test.
    const QString key = "AIza-typed-in-the-sheet-" + QString::number(qApp->applicationPid());
    EXPECT_EQ(echoMode(item("keyField")), "Password");
    // Kept for comparison, so the test does not depend on the exact colour.
    const QColor noKeyColour = dotColour();

    type("keyField", key);
    EXPECT_NE(dotColour(), noKeyColour);
    // The keyring is written some time after the typing, so it is polled. Each read goes through a
    // new SecretStore to the service itself and not to the client's copy in memory.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return await(SecretStore(NaliaConfigStore::defaultSecretService())
                             .read(NaliaConfigStore::secretKeyName))
                       .secret == key;
        },
        15000))
        << "the keyring never got the key";
    EXPECT_EQ(client->apiKey(), key);
    EXPECT_TRUE(NaliaConfigStore::shared().keySaved());
    EXPECT_FALSE(shown("keyringWarning"));
    // Flushes the preferences to disk before the files are searched; otherwise a key still waiting
    // in memory would be missed.
    Preferences::standard().sync();
    EXPECT_EQ(filesHolding(key.toUtf8()), QStringList());
    EXPECT_FALSE(savedConfig().apiKey.has_value());

    // Erasing the key turns the dot back at once, and the keyring forgets it.
    eraseKey();
    EXPECT_EQ(dotColour(), noKeyColour);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Waits for the secret to be absent, not merely for it to differ from the typed key.
            return !await(SecretStore(NaliaConfigStore::defaultSecretService())
                              .read(NaliaConfigStore::secretKeyName))
                        .secret;
        },
        15000));
}

// The session bus of this process goes nowhere, so no keyring answers.
class KeyringlessSheetTest : public CredentialSheetTest {
protected:
    // The bus address has to be changed before the base class builds the client, since a session
    // bus connection, once opened, keeps the address it began with.
    void SetUp() override {
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
        CredentialSheetTest::SetUp();
    }
};

TEST_F(KeyringlessSheetTest, TheSheetSaysTheKeyIsNotSaved) {
    // With no key typed there is nothing to lose, so the warning must not show yet.
    EXPECT_FALSE(shown("keyringWarning"));
    type("keyField", "AIza-kept-for-this-run");
    ASSERT_TRUE(keyringAnswered());
    EXPECT_TRUE(shown("keyringWarning"));
    EXPECT_TRUE(text("keyringWarning").contains("not saved"))
        << text("keyringWarning").toStdString();
    // The client goes on using the key from memory although it could not be stored.
    EXPECT_EQ(client->apiKey(), "AIza-kept-for-this-run");
    Preferences::standard().sync();
    // The failed save must not fall back to a file on disk.
    EXPECT_EQ(filesHolding("AIza-kept-for-this-run"), QStringList());
}

} // namespace
