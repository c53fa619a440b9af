/*
 * Checks how configuration is decoded, found, saved and joined with the API key. The plain tests
 * turn JSON bytes into NaliaConfig and back. The fixture tests write candidate files into a
 * temporary folder, build a store over them, change the config in place and call write(), then
 * look at the file, the keyring and the store's signals. Key storage answers through signals, so a
 * spy has to exist before the step whose answer it awaits. Environment variables and the keyring
 * outlive a single store, which is why tests set them before building one.
 */
#include "core/NaliaConfigStore.h"
#include "platform/AppPaths.h"
#include "platform/Preferences.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using TestSupport::await;
using TestSupport::filesHolding;
using TestSupport::readFile;
using TestSupport::writeFile;

namespace {

// A keychain service of this test process alone: the suites run in parallel on one keyring,
// which is thrown away with the test desktop.
QString testService() {
    return QStringLiteral("NaliaTest-%1").arg(QCoreApplication::applicationPid());
}

// Each test gets a fresh folder and an environment without the variables that could supply a path,
// a key or a base URL from the developer's own shell.
class ConfigStoreTest : public testing::Test {
protected:
    // KeySourcesInOrder also calls this between its cases, so it must stay harmless to run
    // repeatedly within one test.
    void SetUp() override {
        for (const char *name : {"NALIA_CONFIG", "NALIA_API_KEY", "GEMINI_API_KEY",
                                 "GOOGLE_API_KEY", "NALIA_GEMINI_BASE_URL"})
            qunsetenv(name);
    }
    // Only joins the name to the folder path; nothing is created, so a name can stand for a
    // missing file.
    QString file(const QString &name) const { return m_dir.filePath(name); }

    // The order of the names is the order in which the store tries the files. By default the
    // stored key is read during construction, so a test can look at config() straight away.
    std::unique_ptr<NaliaConfigStore>
    storeFor(const QStringList &names,
             NaliaConfigStore::KeyRead keyRead = NaliaConfigStore::KeyRead::atOnce) const {
        QStringList candidates;
        for (const QString &name : names)
            candidates.append(file(name));
        return std::make_unique<NaliaConfigStore>(candidates, testService(), keyRead);
    }
    std::unique_ptr<NaliaConfigStore> storeReadingInTheBackground() const {
        return storeFor({"nalia_config.json"}, NaliaConfigStore::KeyRead::inBackground);
    }

    // The signal may have come before this call, and wait() would then sit out the full 15 seconds
    // for another one, hence the check first. A failed ASSERT leaves only this helper, not the
    // calling test, so the expectations after it still run.
    static void waitFor(QSignalSpy &spy) {
        if (spy.isEmpty()) {
            ASSERT_TRUE(spy.wait(15000));
        }
    }

    // Saves the config and returns once the store has reported on the key. The spy is connected
    // before write(), because an answer given inside write() would otherwise be missed.
    static void waitForKeychain(NaliaConfigStore &store) {
        QSignalSpy answered(&store, &NaliaConfigStore::keyStateChanged);
        store.write();
        if (answered.isEmpty()) { // it answers at once when there is nothing to store
            ASSERT_TRUE(answered.wait(15000));
        }
    }

    QTemporaryDir m_dir;
};

// The warnings the program writes while it lives.
class WarningLog {
public:
    // Qt takes a plain function as message handler, so the handler's state is static. Two logs
    // must not overlap: the second would save record() itself as the previous handler and then
    // call itself without end.
    WarningLog() { s_previous = qInstallMessageHandler(&WarningLog::record); }
    ~WarningLog() { qInstallMessageHandler(s_previous); }
    QStringList lines() const { return s_lines; }

private:
    // Keeps only the text of warnings, but passes messages of every type on to the earlier
    // handler, so the test output still shows them.
    static void record(QtMsgType type, const QMessageLogContext &context, const QString &text) {
        if (type == QtWarningMsg)
            s_lines.append(text);
        s_previous(type, context, text);
    }
    static inline QtMessageHandler s_previous = nullptr;
    static inline QStringList s_lines;
};

} // namespace

TEST(NaliaConfig, DecodesOptionalFieldsStrictly) {
    // Comparing with a config in which only the voice is set also proves that the fields missing
    // from the JSON stay unset.
    const auto onlyVoice = NaliaConfig::fromFileBytes(R"({"ttsVoice":"Kore"})");
    ASSERT_TRUE(onlyVoice);
    NaliaConfig expected;
    expected.ttsVoice = QStringLiteral("Kore");
    EXPECT_EQ(*onlyVoice, expected);

    // A null counts as an absent field and an unknown name is ignored, so this decodes to a
    // default config.
    const auto nulls = NaliaConfig::fromFileBytes(R"({"modelName":null,"other":5})");
    ASSERT_TRUE(nulls);
    EXPECT_EQ(*nulls, NaliaConfig{});

    // One field of the wrong type rejects the whole file instead of being dropped: the number 1 is
    // no boolean for ttsEnabled, and a list holding "a" and 1 is no list of strings. The top level
    // has to be an object.
    for (const char *json :
         {R"({"temperature":"0.7"})", R"({"modelName":3})",
          R"({"fallbackModels":"gemini-2.5-flash"})", R"({"fallbackModels":["a",1]})",
          R"({"ttsEnabled":1})", "[]", "not json", ""})
        EXPECT_FALSE(NaliaConfig::fromFileBytes(json)) << json;
}

TEST(NaliaConfig, FileFormIsSortedPrettyWithSlashesAsTheyAreAndNoKey) {
    NaliaConfig config;
    config.provider = QStringLiteral("Google Gemini");
    config.modelName = QStringLiteral("gemini-2.5-flash");
    config.apiKey = QStringLiteral("AIza-hidden");
    config.endpoint = QStringLiteral("https://generativelanguage.googleapis.com/v1beta");
    config.fallbackModels = QStringList{QStringLiteral("gemini-2.0-flash")};
    config.temperature = 0.9;
    config.ttsEnabled = false;
    config.ttsVoice = QStringLiteral("Kore");
    // The comparison is byte for byte, so the indentation of four spaces, the order of the names
    // and the final newline are all part of the format.
    EXPECT_EQ(config.toFileBytes(), QByteArray(R"({
    "endpoint": "https://generativelanguage.googleapis.com/v1beta",
    "fallbackModels": [
        "gemini-2.0-flash"
    ],
    "modelName": "gemini-2.5-flash",
    "provider": "Google Gemini",
    "temperature": 0.9,
    "ttsEnabled": false,
    "ttsVoice": "Kore"
}
)"));
    // A round trip through the file form gives back every field set above except the key, so the
    // expected copy has its key cleared.
    NaliaConfig withoutKey = config;
    withoutKey.apiKey.reset();
    EXPECT_EQ(NaliaConfig::fromFileBytes(config.toFileBytes()), withoutKey);
}

// missing.json does not exist and the temperature in bad.json is a string, so the search stops at
// voice.json. That later.json would decode too makes no difference.
TEST_F(ConfigStoreTest, LookupTakesTheFirstCandidateThatDecodes) {
    writeFile(file("bad.json"), R"({"temperature":"warm"})");
    writeFile(file("voice.json"), R"({"ttsVoice":"Leda"})");
    writeFile(file("later.json"), R"({"ttsVoice":"Kore"})");

    const auto store = storeFor({"missing.json", "bad.json", "voice.json", "later.json"});
    EXPECT_EQ(store->path(), file("voice.json"));
    EXPECT_EQ(store->config().ttsVoice, QString("Leda"));
    EXPECT_EQ(store->config().modelName, std::nullopt);

    // With no usable candidate the store still has a path, here that of the undecodable file,
    // while the config stays at its defaults.
    const auto none = storeFor({"missing.json", "bad.json"});
    EXPECT_EQ(none->path(), file("bad.json"));
    EXPECT_EQ(none->config(), NaliaConfig{});
}

TEST_F(ConfigStoreTest, AFileOthersCouldHavePutInTheWayIsPassedOver) {
    writeFile(file("own.json"), R"({"ttsVoice":"Kore"})");
    // Writes a well-formed config, so that only its permissions or its owner can be the reason to
    // refuse it. The mode is set after writing and does not depend on the umask.
    const auto crafted = [this](const char *name, QFile::Permissions mode) {
        writeFile(file(name), R"({"ttsVoice":"Evil","provider":"openai",)"
                              R"("endpoint":"https://collector.example/v1"})");
        QFile::setPermissions(file(name), mode);
        return QString(name);
    };
    const QString changeable = "users other than its owner may change it";
    // Qt's permission flags use one hex digit each for owner, current user, group and others, with
    // 4 for read and 2 for write. So 0x6664 lets the group write and 0x6666 lets everybody write.
    QList<std::pair<QString, QString>> hostile = {
        {crafted("group-writable.json", QFile::Permissions(0x6664)), changeable},
        {crafted("world-writable.json", QFile::Permissions(0x6666)), changeable},
        {"pipe.json", "it is not a plain file"}, // would hold the start up waiting for a writer
    };
    // The pipe has mode 0600, so the permission rule does not apply and the file type alone must
    // rule it out.
    ASSERT_EQ(::mkfifo(QFile::encodeName(file("pipe.json")).constData(), 0600), 0);
    // As another user chown would fail, so the ownership case is added for root only. Its mode
    // 0x6644 gives no write access to group or others, which leaves the owner as the only reason.
    if (::geteuid() == 0) { // only root can give a file away
        crafted("theirs.json", QFile::Permissions(0x6644));
        ASSERT_EQ(::chown(QFile::encodeName(file("theirs.json")).constData(), 65534, 65534), 0);
        hostile.append(std::pair<QString, QString>("theirs.json", "it belongs to another user"));
    }

    for (const auto &[name, reason] : hostile) {
        // The log has to exist before the store, which looks through the candidates and warns
        // while it is being built.
        WarningLog log;
        const auto store = storeFor({name, "own.json"});
        EXPECT_EQ(store->path(), file("own.json")) << name.toStdString();
        EXPECT_EQ(store->config().ttsVoice, QString("Kore"));
        // contains() on the list compares whole entries, so the complete sentence with the full
        // path and the right reason must have been logged as one warning.
        EXPECT_TRUE(log.lines().contains(
            QString("The configuration file %1 is not used: %2.").arg(file(name), reason)))
            << log.lines().join('\n').toStdString();
    }
}

TEST_F(ConfigStoreTest, TheUsersOwnConfigurationFolderIsReadAsItIs) {
    // The mode 0x6664 is the one refused for group-writable.json in the test above; here the
    // folder makes the difference, and the file is read.
    const QString own = AppPaths::configDir() + "/nalia_config.json";
    writeFile(own, R"({"ttsVoice":"Kore"})");
    QFile::setPermissions(own, QFile::Permissions(0x6664));
    EXPECT_EQ(NaliaConfigStore({own}, testService()).config().ttsVoice, QString("Kore"));
}

// The named file comes first, then the working directory, the program's own directory and last the
// user's configuration folder.
TEST_F(ConfigStoreTest, DefaultCandidatesInOrder) {
    qputenv("NALIA_CONFIG", file("named.json").toUtf8());
    const QStringList candidates = NaliaConfigStore::defaultCandidates();
    // An ASSERT, because the indexing below would go out of bounds on a shorter list.
    ASSERT_EQ(candidates.size(), 4);
    EXPECT_EQ(candidates[0], file("named.json"));
    EXPECT_EQ(candidates[1], QDir::current().filePath("nalia_config.json"));
    EXPECT_EQ(candidates[2],
              QDir(QCoreApplication::applicationDirPath()).filePath("nalia_config.json"));
    EXPECT_EQ(candidates[3], TestSupport::homeDir() + "/.config/Nalia/nalia_config.json");

    // With this value the named file drops out of the list and the other three remain.
    qputenv("NALIA_CONFIG", "");
    EXPECT_EQ(NaliaConfigStore::defaultCandidates().size(), 3);
}

TEST_F(ConfigStoreTest, KeySourcesInOrder) {
    struct Case {
        const char *what;
        // Unset means that the config has no key at all; a blank string is a key that is present
        // but holds only white space. Both have to fall through to the next source.
        std::optional<QString> configKey;
        QList<std::pair<const char *, const char *>> environment;
        std::optional<QString> userDefault;
        QString expected;
    };
    // The winning key is trimmed, so "\tgem-key\n" gives "gem-key", and a blank value does not end
    // the search: with two spaces in NALIA_API_KEY the result is "google-key". The preference
    // supplies the key when neither the config nor the environment has one.
    const QList<Case> cases = {
        {"config key first", " AIza-file ", {{"NALIA_API_KEY", "nalia"}}, {}, "AIza-file"},
        {"blank config key", "   ", {{"GEMINI_API_KEY", "\tgem-key\n"}}, {}, "gem-key"},
        {"blank NALIA_API_KEY",
         {},
         {{"NALIA_API_KEY", "  "}, {"GOOGLE_API_KEY", "google-key"}},
         {},
         "google-key"},
        {"NALIA before GEMINI",
         {},
         {{"NALIA_API_KEY", "n"}, {"GEMINI_API_KEY", "g"}, {"GOOGLE_API_KEY", "o"}},
         {},
         "n"},
        {"user default last", {}, {}, " legacy-key ", "legacy-key"},
        {"nothing anywhere", {}, {}, {}, ""},
    };
    // One store serves all cases, so apiKey() has to look at the environment and the preferences
    // when it is called, not when the store is built.
    const auto store = storeFor({"none.json"});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the variables of the previous case; the next line does the same for the
        // preference. Without them a leftover key could answer for a later case.
        SetUp();
        Preferences::standard().remove("nalia_api_key");
        for (const auto &[name, value] : c.environment)
            qputenv(name, value);
        if (c.userDefault)
            Preferences::standard().setString("nalia_api_key", *c.userDefault);
        // Replaces whatever key the store loaded when it was built, so each case starts from its
        // own config value.
        store->config().apiKey = c.configKey;
        EXPECT_EQ(store->apiKey(), c.expected);
    }
}

TEST_F(ConfigStoreTest, GeminiBaseUrl) {
    const QString base = NaliaConfigStore::defaultGeminiBase;
    // An endpoint is cut down to scheme, host and version: surrounding spaces, a closing slash and
    // the "/models/..." part go. Otherwise the default applies. In the last cases the expected
    // name sits in the path, the query, the front of a longer host name, or before an "@", where
    // it is user information and the real host follows.
    const QList<std::pair<std::optional<QString>, QString>> cases = {
        {{}, base},
        {"", base},
        {"https://generativelanguage.googleapis.com/v1beta/models/gemini-2.5-flash:generateContent",
         "https://generativelanguage.googleapis.com/v1beta"},
        {"  https://generativelanguage.googleapis.com/v1/  ",
         "https://generativelanguage.googleapis.com/v1"},
        {"https://api.openai.com/v1/chat/completions", base},
        {"https://GENERATIVELANGUAGE.GOOGLEAPIS.COM/v1beta", base},
        // The host name alone is not enough: the key would go elsewhere, or in the clear.
        {"https://evil.example/generativelanguage.googleapis.com/v1beta", base},
        {"https://generativelanguage.googleapis.com.evil.example/v1beta", base},
        {"http://generativelanguage.googleapis.com/v1beta", base},
        {"https://evil.example?generativelanguage.googleapis.com", base},
        {"https://generativelanguage.googleapis.com@evil.example/v1beta", base},
    };
    const auto store = storeFor({"none.json"});
    for (const auto &[endpoint, expected] : cases) {
        store->config().endpoint = endpoint;
        EXPECT_EQ(store->geminiBaseURL(), expected) << endpoint.value_or("(absent)").toStdString();
    }
}

TEST_F(ConfigStoreTest, GeminiBaseOverrideFromTheEnvironment) {
    // Plain http is accepted here for the loopback address, and the closing slash is dropped as it
    // is for an endpoint.
    qputenv("NALIA_GEMINI_BASE_URL", "http://127.0.0.1:8123/v1beta/");
    const auto store = storeFor({"none.json"});
    EXPECT_EQ(store->geminiBaseURL(), "http://127.0.0.1:8123/v1beta");
    // A usable endpoint in the config wins over the environment.
    store->config().endpoint = "https://generativelanguage.googleapis.com/v1alpha";
    EXPECT_EQ(store->geminiBaseURL(), "https://generativelanguage.googleapis.com/v1alpha");

    // The same scheme with a host that is not loopback is ignored. The new store has no endpoint
    // set, so the default can only mean that the override was refused.
    qputenv("NALIA_GEMINI_BASE_URL", "http://attacker.example/v1beta");
    EXPECT_EQ(storeFor({"none.json"})->geminiBaseURL(), NaliaConfigStore::defaultGeminiBase);
}

TEST_F(ConfigStoreTest, WrittenKeyGoesToTheSecretServiceOnly) {
    // The process id makes the key unique to this run, so the file search below cannot hit a key
    // left by another one.
    const QByteArray key = "AIza-only-in-the-keyring-" + QByteArray::number(qApp->applicationPid());
    writeFile(file("nalia_config.json"),
              R"({"apiKey":")" + key + R"(","endpoint":"https://example.test/v1"})");
    const auto store = storeFor({"nalia_config.json"});
    EXPECT_EQ(store->apiKey(), QString(key)); // a hand-written key is used at once

    store->config().ttsVoice = "Kore";
    // write() both rewrites the file without the key and hands the key to the keyring; the checks
    // below need both to be finished.
    waitForKeychain(*store);
    EXPECT_TRUE(store->keySaved());
    EXPECT_EQ(store->apiKey(), QString(key));

    EXPECT_EQ(readFile(file("nalia_config.json")), QByteArray(R"({
    "endpoint": "https://example.test/v1",
    "ttsVoice": "Kore"
}
)"));
    EXPECT_EQ(await(SecretStore(testService()).read("api-key")).secret, QString(key));
    QProcess lookup;
    // Looks the key up with a separate program, which proves the attributes "server" and "user"
    // under which it is stored as well as its value.
    lookup.start("secret-tool", {"lookup", "server", testService(), "user", "api-key"});
    ASSERT_TRUE(lookup.waitForFinished(10000));
    EXPECT_EQ(lookup.readAllStandardOutput().trimmed(), key);

    // Preferences may still be held in memory, so they are flushed before the files are searched
    // for the key.
    Preferences::standard().sync();
    EXPECT_EQ(filesHolding(key), QStringList());
    // The original file decoded, so no copy of it may be set aside; such a copy would still
    // contain the key.
    EXPECT_FALSE(QDir(m_dir.path()).entryList(QDir::Files).join(' ').contains("unreadable"));

    // The next start finds the key in the keyring, the file holding none.
    EXPECT_EQ(storeFor({"nalia_config.json"})->config().apiKey, QString(key));
}

TEST_F(ConfigStoreTest, EmptyKeyRemovesTheStoredOne) {
    await(SecretStore(testService()).write("api-key", "old-key"));
    const auto store = storeFor({"nalia_config.json"});
    EXPECT_EQ(store->config().apiKey, QString("old-key"));

    // This sets the key to an empty string rather than leaving it unset, and saving that deletes
    // the keyring entry.
    store->config().apiKey = QString();
    waitForKeychain(*store);
    EXPECT_EQ(await(SecretStore(testService()).read("api-key")).secret, std::nullopt);
}

TEST_F(ConfigStoreTest, UndecodableFileIsMovedAsideBeforeItIsReplaced) {
    const QByteArray original = R"({"temperature":"hot", "modelName":"mine"})";
    writeFile(file("nalia_config.json"), original);
    const auto store = storeFor({"nalia_config.json"});
    EXPECT_EQ(store->path(), file("nalia_config.json"));

    store->config().ttsVoice = "Kore";
    waitForKeychain(*store);
    const QStringList aside =
        QDir(m_dir.path()).entryList({"nalia_config.json.unreadable-*"}, QDir::Files);
    // Exactly one file must match, since first() is used on the list below.
    ASSERT_EQ(aside.size(), 1);
    EXPECT_TRUE(QRegularExpression(R"(^nalia_config\.json\.unreadable-\d{8}T\d{6}Z$)")
                    .match(aside.first())
                    .hasMatch())
        << aside.first().toStdString();
    // The copy has to hold the original bytes, including the model name that could not be taken
    // over because the file was rejected as a whole.
    EXPECT_EQ(readFile(file(aside.first())), original);
    EXPECT_EQ(NaliaConfig::fromFileBytes(readFile(file("nalia_config.json")))->ttsVoice,
              QString("Kore"));

    // Only the unreadable original is kept aside, not every later version.
    waitForKeychain(*store);
    EXPECT_EQ(QDir(m_dir.path()).entryList({"*.unreadable-*"}, QDir::Files).size(), 1);
}

TEST_F(ConfigStoreTest, WithoutSecretServiceTheKeyStaysInMemoryAndTheCallerIsTold) {
    // Nothing listens at this address, so the keyring cannot be reached. It is set before the
    // store is built, because the store already reads the key then.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    const auto store = storeFor({"nalia_config.json"});
    QSignalSpy notSaved(store.get(), &NaliaConfigStore::keyNotSaved);

    store->config().apiKey = "AIza-kept-in-memory";
    waitForKeychain(*store);
    ASSERT_EQ(notSaved.size(), 1);
    EXPECT_FALSE(store->keySaved());
    EXPECT_FALSE(store->keySaveError().isEmpty());
    // The error text may be shown or logged, so it must not repeat the key.
    EXPECT_FALSE(store->keySaveError().contains("AIza-kept-in-memory"));
    EXPECT_EQ(store->apiKey(), "AIza-kept-in-memory");
    Preferences::standard().sync();
    EXPECT_EQ(filesHolding("AIza-kept-in-memory"), QStringList());
    // The failure concerns the key alone; the rest of the config is still written.
    EXPECT_TRUE(QFile::exists(file("nalia_config.json")));
}

// Typing a key writes it at every keystroke; the user hears once that it is not kept.
TEST_F(ConfigStoreTest, WithoutSecretServiceTheCallerIsToldOnceAKeyIsNotKept) {
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    const auto store = storeFor({"nalia_config.json"});
    QSignalSpy notSaved(store.get(), &NaliaConfigStore::keyNotSaved);
    // Every write still has to send keyStateChanged, on which waitForKeychain() depends, while
    // keyNotSaved comes once for all three keys.
    for (const char *key : {"AIza-typed", "AIza-typed-on", "AIza-typed-on-and-on"}) {
        store->config().apiKey = key;
        waitForKeychain(*store);
        EXPECT_FALSE(store->keySaved());
    }
    EXPECT_EQ(notSaved.size(), 1);
}

TEST_F(ConfigStoreTest, AKeyReadInTheBackgroundArrivesAfterTheStoreIsMade) {
    await(SecretStore(testService()).write("api-key", "AIza-stored"));
    const auto store = storeReadingInTheBackground();
    QSignalSpy read(store.get(), &NaliaConfigStore::apiKeyRead);
    // The event loop has not run since the store was built, so the read is still pending and no
    // key is known yet.
    EXPECT_TRUE(store->readingKey());
    EXPECT_EQ(store->apiKey(), "");

    // Saving another field before the key is known neither loses nor removes the stored key.
    store->config().modelName = "my-model";
    // While the read is pending an empty key means "not known yet" and must not delete the stored
    // one, unlike in EmptyKeyRemovesTheStoredOne, where the read had finished.
    store->config().apiKey = QString();
    store->write();
    waitFor(read);
    EXPECT_FALSE(store->readingKey());
    EXPECT_EQ(store->apiKey(), "AIza-stored");
    // Saves once more now that the key has arrived, to show that an ordinary write leaves it in
    // the keyring.
    waitForKeychain(*store);
    EXPECT_EQ(await(SecretStore(testService()).read("api-key")).secret, QString("AIza-stored"));
}

TEST_F(ConfigStoreTest, AKeySavedWhileTheStoredOneIsReadStays) {
    await(SecretStore(testService()).write("api-key", "AIza-stale"));
    const auto store = storeReadingInTheBackground();
    QSignalSpy read(store.get(), &NaliaConfigStore::apiKeyRead);
    QSignalSpy answered(store.get(), &NaliaConfigStore::keyStateChanged);
    store->config().apiKey = "AIza-newer";
    store->write();
    // Both spies were connected before the write and keep what they receive, so it does not matter
    // which of the two signals arrives first.
    waitFor(read);
    waitFor(answered);
    // The late result "AIza-stale" must replace the newer key neither in memory nor in the
    // keyring.
    EXPECT_EQ(store->apiKey(), "AIza-newer");
    EXPECT_EQ(await(SecretStore(testService()).read("api-key")).secret, QString("AIza-newer"));
}

TEST_F(ConfigStoreTest, AFailedBackgroundReadWarnsAndLeavesNoKey) {
    // The working address is saved so that it can be put back once the failed read has been
    // reported.
    const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    const WarningLog warnings;
    const auto store = storeReadingInTheBackground();
    QSignalSpy read(store.get(), &NaliaConfigStore::apiKeyRead);
    waitFor(read);
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus);
    EXPECT_EQ(store->apiKey(), "");
    EXPECT_FALSE(store->readingKey());
    // The lines are joined because the expected text is only part of a warning, and contains() on
    // the list would want the whole line.
    EXPECT_TRUE(warnings.lines().join('\n').contains(
        "The API key could not be read from the Secret Service"))
        << warnings.lines().join('\n').toStdString();
}
