#include "AIClientFixture.h"
#include "ai/AIEndpoints.h"
#include "ai/LastToolError.h"
#include "core/KeyedAddress.h"
#include "support/TestSupport.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

const QString currentGoogleKey = QStringLiteral("AQ.TEST-google-key-0002");

class NaliaAIClientTest : public AIClientFixture {
protected:
    NaliaAIClient::Reply reply(NaliaAIClient &client, const QString &text = "hello",
                               const QList<ChatMessage> &history = {}) {
        return TestSupport::await(client.generateReply(text, history));
    }
};

} // namespace

// ---- creation --------------------------------------------------------------------------------

struct CreationCase {
    const char *name;
    QJsonObject config;
    AIProvider provider;
    QString modelName;
    QString endpoint; // "<default>" for the provider's default
    QString status;
};

void PrintTo(const CreationCase &c, std::ostream *out) {
    *out << c.name;
}

class NaliaAIClientCreation : public NaliaAIClientTest,
                              public ::testing::WithParamInterface<CreationCase> {};

TEST_P(NaliaAIClientCreation, FillsItsFieldsFromTheConfigurationAndSavesNothing) {
    const CreationCase &c = GetParam();
    const auto client = makeClient(c.config);
    const QByteArray fileBefore = TestSupport::readFile(configPath());
    EXPECT_EQ(client->provider(), c.provider);
    EXPECT_EQ(client->modelName(), c.modelName);
    EXPECT_EQ(client->customEndpoint(),
              c.endpoint == "<default>" ? AIEndpoints::defaultEndpoint(c.provider) : c.endpoint);
    EXPECT_EQ(client->connectionStatusText(), c.status);
    EXPECT_FALSE(client->isGenerating());
    EXPECT_EQ(TestSupport::readFile(configPath()), fileBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Configurations, NaliaAIClientCreation,
    ::testing::Values(
        CreationCase{"empty",
                     {{"apiKey", ""}},
                     AIProvider::gemini,
                     "gemini-3-flash-preview",
                     "<default>",
                     "Offline mode (add an API key in Settings)"},
        CreationCase{"providerInOtherCase",
                     {{"provider", "anthropic claude"}, {"apiKey", googleKey}},
                     AIProvider::gemini,
                     "gemini-3-flash-preview",
                     "<default>",
                     "Gemini ready (gemini-3-flash-preview)"},
        CreationCase{"anthropic",
                     {{"provider", "Anthropic Claude"}, {"apiKey", anthropicKey}},
                     AIProvider::anthropic,
                     "claude-3-5-sonnet-latest",
                     "<default>",
                     "Anthropic Claude ready (claude-3-5-sonnet-latest)"},
        CreationCase{
            "modelTrimmed",
            {{"provider", "OpenAI / Compatible"}, {"modelName", "  gpt-4o \n"}, {"apiKey", ""}},
            AIProvider::openAI,
            "gpt-4o",
            "<default>",
            "Offline mode (add an API key in Settings)"},
        CreationCase{"blankModel",
                     {{"provider", "OpenAI / Compatible"}, {"modelName", "   "}, {"apiKey", ""}},
                     AIProvider::openAI,
                     "gpt-4o",
                     "<default>",
                     "Offline mode (add an API key in Settings)"},
        CreationCase{"emptyEndpointStays",
                     {{"provider", "OpenAI / Compatible"}, {"endpoint", ""}, {"apiKey", otherKey}},
                     AIProvider::openAI,
                     "gpt-4o",
                     "",
                     "OpenAI / Compatible ready (gpt-4o)"},
        CreationCase{"endpointUntrimmed",
                     {{"endpoint", " https://x.example/v1 "},
                      {"modelName", "gemini-pro"},
                      {"apiKey", QString(" " + googleKey + " ")}},
                     AIProvider::gemini,
                     "gemini-pro",
                     " https://x.example/v1 ",
                     "Gemini ready (gemini-pro)"}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- saving and the model chain -------------------------------------------------------------

TEST_F(NaliaAIClientTest, SavesEveryConfigurationChangeAndForgetsTheStickyModel) {
    const auto client =
        makeClient({{"apiKey", googleKey}, {"fallbackModels", QJsonArray{"gemini-b"}}});
    server.enqueue(geminiPath("gemini-3-flash-preview"), geminiError(404, "no such model"));
    server.enqueue(geminiPath("gemini-b"), geminiReply("[Happy] hi"));
    reply(*client);
    ASSERT_EQ(client->stickyModel(), std::optional<QString>("gemini-b"));

    QSignalSpy modelChanged(client.get(), &NaliaAIClient::modelNameChanged);
    client->setModelName("gemini-c");
    EXPECT_EQ(modelChanged.count(), 1);
    EXPECT_FALSE(client->stickyModel().has_value());
    const QJsonObject saved = QJsonDocument::fromJson(TestSupport::readFile(configPath())).object();
    EXPECT_EQ(saved["modelName"].toString(), "gemini-c");
    EXPECT_EQ(saved["provider"].toString(), "Google Gemini");
    EXPECT_FALSE(saved.contains("apiKey"));
    EXPECT_FALSE(TestSupport::readFile(configPath()).contains(googleKey.toUtf8()));
    EXPECT_EQ(client->geminiModelChain(), (QStringList{"gemini-c", "gemini-b"}));
}

TEST_F(NaliaAIClientTest, BuildsTheModelChainFromStickyConfiguredAndFallbackModels) {
    const auto client =
        makeClient({{"apiKey", googleKey}, {"modelName", "gemini-3-flash-preview"}});
    EXPECT_EQ(client->geminiModelChain(),
              (QStringList{"gemini-3-flash-preview", "gemini-3.1-flash-lite-preview",
                           "gemini-3.5-flash-lite"}));
    // Make the last fallback the sticky model: the repeat later in the chain goes.
    server.enqueue(geminiPath("gemini-3-flash-preview"), geminiError(500, "down"));
    server.enqueue(geminiPath("gemini-3.1-flash-lite-preview"), geminiError(500, "down"));
    server.enqueue(geminiPath("gemini-3.5-flash-lite"), geminiReply("ok"));
    reply(*client);
    EXPECT_EQ(client->geminiModelChain(),
              (QStringList{"gemini-3.5-flash-lite", "gemini-3-flash-preview",
                           "gemini-3.1-flash-lite-preview"}));
}

TEST_F(NaliaAIClientTest, AddsNoBuiltInFallbacksWhenTheConfigurationListsNone) {
    const auto client =
        makeClient({{"modelName", "m1"}, {"fallbackModels", QJsonArray{}}, {"apiKey", ""}});
    EXPECT_EQ(client->geminiModelChain(), QStringList{"m1"});
    client->setModelName("");
    EXPECT_EQ(client->geminiModelChain(), QStringList{"gemini-3-flash-preview"});
}

// ---- routing ----------------------------------------------------------------------------------

struct RouteCase {
    const char *name;
    const char *provider;
    QString key;
    const char *path; // "gemini" for the first Gemini model
    QByteArray header;
    QString status;
};

void PrintTo(const RouteCase &c, std::ostream *out) {
    *out << c.name;
}

class NaliaAIClientRouting : public NaliaAIClientTest,
                             public ::testing::WithParamInterface<RouteCase> {};

TEST_P(NaliaAIClientRouting, SendsTheKeyWhereItsFormAndTheProviderSay) {
    const RouteCase &c = GetParam();
    const auto client = makeClient({{"provider", c.provider},
                                    {"apiKey", c.key},
                                    {"modelName", "model-x"},
                                    {"fallbackModels", QJsonArray{}}});
    server.setDefault(geminiPath("model-x"), geminiReply("[Sassy] from gemini"));
    server.setDefault(
        openAIPath,
        FakeHttpResponse::json(
            {{"choices", QJsonArray{QJsonObject{
                             {"message", QJsonObject{{"content", "[Sassy] from openai"}}}}}}}));
    server.setDefault(
        anthropicPath,
        FakeHttpResponse::json(
            {{"content",
              QJsonArray{QJsonObject{{"type", "text"}, {"text", "[Sassy] from anthropic"}}}}}));

    const NaliaAIClient::Reply answer = reply(*client);
    EXPECT_EQ(answer.emotion, NaliaEmotion::sassy);
    ASSERT_EQ(server.requests().size(), 1);
    const FakeHttpRequest request = server.requests().first();
    const QString path = QByteArray(c.path) == "gemini" ? geminiPath("model-x") : QString(c.path);
    EXPECT_EQ(request.path(), path);
    const QByteArray expected =
        c.header == "authorization" ? QByteArray("Bearer ").append(c.key.toUtf8()) : c.key.toUtf8();
    EXPECT_EQ(request.header(c.header), expected);
    EXPECT_EQ(client->connectionStatusText(), c.status);
}

INSTANTIATE_TEST_SUITE_P(
    KeysAndProviders, NaliaAIClientRouting,
    ::testing::Values(RouteCase{"geminiTakesAnyKey", "Google Gemini", anthropicKey, "gemini",
                                "x-goog-api-key", "Gemini live (model-x)"},
                      RouteCase{"olderGoogleKeyOverOpenAI", "OpenAI / Compatible", googleKey,
                                "gemini", "x-goog-api-key", "Gemini live (model-x)"},
                      RouteCase{"currentGoogleKeyOverAnthropic", "Anthropic Claude",
                                currentGoogleKey, "gemini", "x-goog-api-key",
                                "Gemini live (model-x)"},
                      RouteCase{"anthropicKeyOverOpenAI", "OpenAI / Compatible", anthropicKey,
                                "/v1/messages", "x-api-key", "Live AI (OpenAI / Compatible)"},
                      RouteCase{"anthropicProvider", "Anthropic Claude", otherKey, "/v1/messages",
                                "x-api-key", "Live AI (Anthropic Claude)"},
                      RouteCase{"openAI", "OpenAI / Compatible", otherKey, "/v1/chat/completions",
                                "authorization", "Live AI (OpenAI / Compatible)"},
                      RouteCase{"lowerCaseGoogleFormIsNotGoogle", "OpenAI / Compatible",
                                "aiza-not-google", "/v1/chat/completions", "authorization",
                                "Live AI (OpenAI / Compatible)"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(NaliaAIClientTest, SendsTheAnthropicHeadersAndBodyToTheMessagesAddressOnly) {
    const auto client = makeClient({{"provider", "Anthropic Claude"},
                                    {"apiKey", anthropicKey},
                                    {"endpoint", server.url("/elsewhere")}});
    client->setModelName("  ");
    client->setExtraSystemContext("Context line");
    server.enqueue(
        anthropicPath,
        FakeHttpResponse::json({{"content", QJsonArray{QJsonObject{{"text", "  [Happy] hi  "}}}}}));
    EXPECT_EQ(reply(*client, "new", history(14)),
              (NaliaAIClient::Reply{"hi", NaliaEmotion::happy}));

    ASSERT_EQ(server.requestsTo(anthropicPath).size(), 1);
    const FakeHttpRequest request = server.requests().first();
    EXPECT_EQ(request.header("anthropic-version"), QByteArray("2023-06-01"));
    EXPECT_TRUE(request.header("authorization").isEmpty());
    const QJsonObject body = request.jsonBody();
    EXPECT_EQ(body["model"].toString(), "  "); // non-empty: sent as it is
    EXPECT_EQ(body["system"].toString(), NaliaAIClient::systemPrompt("Context line"));
    EXPECT_EQ(body["max_tokens"].toInt(), 260);
    EXPECT_FALSE(body.contains("temperature"));
    const QJsonArray messages = body["messages"].toArray();
    ASSERT_EQ(messages.size(), 11); // the last ten history lines, then the user's text
    EXPECT_EQ(messages[0]["content"].toString(), "message 4");
    EXPECT_EQ(messages[0]["role"].toString(), "user");
    EXPECT_EQ(messages[9]["role"].toString(), "assistant");
    EXPECT_EQ(messages[10].toObject(), (QJsonObject{{"role", "user"}, {"content", "new"}}));
}

TEST_F(NaliaAIClientTest, SendsTheOpenAIBodyWithSystemLineAndTheLastTenLines) {
    const auto client =
        makeClient({{"provider", "OpenAI / Compatible"}, {"apiKey", otherKey}, {"modelName", ""}});
    client->setModelName("");
    server.enqueue(
        openAIPath,
        FakeHttpResponse::json(
            {{"choices", QJsonArray{QJsonObject{{"message", QJsonObject{{"content", "ok"}}}}}}}));
    QList<ChatMessage> lines = history(13);
    lines.prepend(ChatMessage::make(false, "first companion line", NaliaEmotion::happy));
    reply(*client, "new", lines);

    const QJsonObject body = server.requests().first().jsonBody();
    EXPECT_EQ(body["model"].toString(), "gpt-4o");
    EXPECT_DOUBLE_EQ(body["temperature"].toDouble(), 0.85);
    EXPECT_EQ(body["max_tokens"].toInt(), 260);
    const QJsonArray messages = body["messages"].toArray();
    ASSERT_EQ(messages.size(), 12);
    EXPECT_EQ(messages[0].toObject(),
              (QJsonObject{{"role", "system"}, {"content", NaliaAIClient::baseSystemPrompt()}}));
    EXPECT_EQ(messages[1]["content"].toString(), "message 3");
    EXPECT_EQ(messages[11]["content"].toString(), "new");
}

TEST_F(NaliaAIClientTest, SendsTheLast24MessagesToGemini) {
    const auto client = makeClient({{"apiKey", googleKey}, {"modelName", "m"}});
    server.enqueue(geminiPath("m"), geminiReply("ok"));
    reply(*client, "new", history(30));
    const QJsonArray contents = server.requests().first().jsonBody()["contents"].toArray();
    // Messages 6 to 29 alternate user and model, starting with the user and ending with the
    // companion: 24 turns, then the new text in a turn of its own.
    ASSERT_EQ(contents.size(), 25);
    EXPECT_EQ(contents[0]["parts"][0]["text"].toString(), "message 6");
    EXPECT_EQ(contents[24]["parts"][0]["text"].toString(), "new");
}

// ---- failures ---------------------------------------------------------------------------------

TEST_F(NaliaAIClientTest, FallsThroughTheChainOn404AndStartsNextTimeWithTheModelThatAnswered) {
    const auto client = makeClient({{"apiKey", googleKey}});
    server.enqueue(geminiPath("gemini-3-flash-preview"), geminiError(404, "not found"));
    server.setDefault(geminiPath("gemini-3.1-flash-lite-preview"),
                      geminiReply("[Curious] Second?"));
    EXPECT_EQ(reply(*client), (NaliaAIClient::Reply{"Second?", NaliaEmotion::curious}));
    EXPECT_EQ(client->connectionStatusText(), "Gemini live (gemini-3.1-flash-lite-preview)");

    reply(*client);
    const QList<FakeHttpRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[2].path(), geminiPath("gemini-3.1-flash-lite-preview"));
}

TEST_F(NaliaAIClientTest, ReportsEveryFailedModelWhenNoneAnswers) {
    const auto client = makeClient({{"apiKey", googleKey},
                                    {"modelName", "model-one"},
                                    {"fallbackModels", QJsonArray{"model-two"}}});
    server.enqueue(geminiPath("model-one"), geminiError(500, QString("e").repeated(150)));
    server.enqueue(geminiPath("model-two"), geminiError(503, "overloaded"));
    QSignalSpy generating(client.get(), &NaliaAIClient::isGeneratingChanged);
    EXPECT_EQ(reply(*client), NaliaAIClient::errorReply());
    EXPECT_EQ(NaliaAIClient::errorReply().emotion, NaliaEmotion::thoughtful);
    const QString failures =
        "model-one: HTTP 500 " + QString("e").repeated(140) + " | model-two: HTTP 503 overloaded";
    EXPECT_EQ(client->connectionStatusText(), QString("AI error: " + failures.left(160)));
    EXPECT_FALSE(client->isGenerating());
    EXPECT_EQ(generating.count(), 2);
}

TEST_F(NaliaAIClientTest, ReportsTheStartOfAServiceErrorBody) {
    const auto client = makeClient({{"provider", "OpenAI / Compatible"}, {"apiKey", otherKey}});
    const QByteArray body = QByteArray("x").repeated(500);
    const struct {
        FakeHttpResponse response;
        QString status;
    } cases[] = {
        {FakeHttpResponse::text(body, 500), "AI error: " + QString(body.left(120))},
        {FakeHttpResponse::text("", 401), "AI error: "},
        {FakeHttpResponse::text("\xff\xfe bad", 500), "AI error: HTTP Error"},
        {FakeHttpResponse::json(
             {{"choices",
               QJsonArray{QJsonObject{{"message", QJsonObject{{"content", QJsonValue::Null}}}}}}}),
         "AI error: Cannot parse the service's response."},
    };
    for (const auto &c : cases) {
        server.enqueue(openAIPath, c.response);
        EXPECT_EQ(reply(*client), NaliaAIClient::errorReply());
        EXPECT_EQ(client->connectionStatusText(), c.status);
    }
}

TEST_F(NaliaAIClientTest, NeverShowsTheKeyInAStatusText) {
    const auto client = makeClient({{"provider", "OpenAI / Compatible"}, {"apiKey", otherKey}});
    server.enqueue(openAIPath,
                   FakeHttpResponse::text("Incorrect API key provided: " + otherKey.toUtf8(), 401));
    reply(*client);
    EXPECT_TRUE(
        client->connectionStatusText().startsWith("AI error: Incorrect API key provided: "));
    EXPECT_FALSE(client->connectionStatusText().contains(otherKey));

    // An address that would carry the key in the clear is refused before anything is sent.
    client->setCustomEndpoint("http://example.com/v1/chat/completions?key=" + otherKey);
    reply(*client);
    EXPECT_TRUE(client->connectionStatusText().contains("plain http"));
    EXPECT_FALSE(client->connectionStatusText().contains(otherKey));

    // A transport failure names no key either.
    client->setCustomEndpoint("http://127.0.0.1:1/v1/chat?key=" + otherKey);
    reply(*client);
    EXPECT_TRUE(client->connectionStatusText().startsWith("AI error: "));
    EXPECT_FALSE(client->connectionStatusText().contains(otherKey));
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(NaliaAIClientTest, FollowsNoRedirectThatWouldTakeTheKeyElsewhere) {
    FakeHttpServer elsewhere;
    elsewhere.setDefault(openAIPath, FakeHttpResponse::json({{"choices", QJsonArray{}}}));
    const auto client = makeClient({{"provider", "OpenAI / Compatible"}, {"apiKey", otherKey}});
    FakeHttpResponse moved = FakeHttpResponse::text("moved", 307);
    moved.headers.append({"Location", elsewhere.url(openAIPath).toUtf8()});
    server.enqueue(openAIPath, moved);
    EXPECT_EQ(reply(*client), NaliaAIClient::errorReply());
    EXPECT_TRUE(elsewhere.requests().isEmpty());
}

// An error text cut to its length limit, with the key starting just before the cut.
struct KeyAcrossCut {
    const char *name;
    const char *provider;
    QString key;
    int limit;
    bool toolRound; // the tool round's recorded error, else the status line
};

void PrintTo(const KeyAcrossCut &c, std::ostream *out) {
    *out << c.name;
}

class KeyAcrossTheCut : public NaliaAIClientTest,
                        public ::testing::WithParamInterface<KeyAcrossCut> {};

TEST_P(KeyAcrossTheCut, LeavesNoPartOfTheKeyInTheErrorText) {
    const KeyAcrossCut &c = GetParam();
    const auto client = makeClient({{"provider", c.provider},
                                    {"apiKey", c.key},
                                    {"modelName", "m"},
                                    {"fallbackModels", QJsonArray{}}});
    const QString error = QString("x").repeated(c.limit - 10) + c.key + " was refused";
    server.setDefault(geminiPath("m"), c.toolRound ? FakeHttpResponse::text(error.toUtf8(), 403)
                                                   : geminiError(401, error));
    server.setDefault(openAIPath, FakeHttpResponse::text(error.toUtf8(), 401));

    QString shown;
    if (c.toolRound) {
        const NaliaAIClient::ToolSet noTools{
            {}, [](QString, QJsonObject) -> QCoro::Task<MacActionResult> { co_return {}; }};
        TestSupport::await(client->runToolRound("play jazz", noTools, {}));
        shown = MacControl::lastToolError();
    } else {
        reply(*client);
        shown = client->connectionStatusText();
    }
    EXPECT_TRUE(shown.contains("xxxxx")) << shown.toStdString();
    EXPECT_FALSE(shown.contains(c.key.left(6))) << shown.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    ErrorTexts, KeyAcrossTheCut,
    ::testing::Values(KeyAcrossCut{"geminiErrorMessage", "Google Gemini", googleKey, 140, false},
                      KeyAcrossCut{"serviceErrorBody", "OpenAI / Compatible", otherKey, 120, false},
                      KeyAcrossCut{"toolPlannerErrorBody", "Google Gemini", googleKey, 300, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(KeyedAddress, LetsAKeyTravelOnlyOverHttpsOrToThisMachine) {
    const struct {
        QString address;
        bool allowed;
    } cases[] = {
        {"https://api.example.com/v1/chat/completions", true},
        {"http://127.0.0.1:8080/v1", true},
        {"http://127.8.9.10/v1", true},
        {"http://[::1]:8080/v1", true},
        {"http://localhost/v1", true},
        {"http://example.com/v1", false},
        {"http://10.0.0.2/v1", false},
        {"ftp://example.com/v1", false},
        {"not a url", false},
        {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KeyedAddress::transportProblem(QUrl(c.address, QUrl::StrictMode)).isEmpty(),
                  c.allowed)
            << c.address.toStdString();
}

TEST_F(NaliaAIClientTest, ReportsABadCustomEndpoint) {
    const auto client = makeClient(
        {{"provider", "OpenAI / Compatible"}, {"apiKey", otherKey}, {"endpoint", "not a url"}});
    EXPECT_EQ(reply(*client), NaliaAIClient::errorReply());
    EXPECT_TRUE(client->connectionStatusText().startsWith("AI error: Bad URL"));
    EXPECT_TRUE(server.requests().isEmpty());
}

// ---- offline ----------------------------------------------------------------------------------

TEST_F(NaliaAIClientTest, AnswersFromTheCannedRepliesWhenNoKeyIsSet) {
    qputenv("NALIA_API_KEY", "   ");
    const auto client = makeClient({{"apiKey", " \n "}});
    const QString status = client->connectionStatusText();
    const QList<ChatMessage> lines = history(3);
    QElapsedTimer clock;
    clock.start();
    const NaliaAIClient::Reply answer = reply(*client, "tell me a joke", lines);
    EXPECT_GE(clock.elapsed(), 280); // Qt's coarse timers may fire up to 5 % early
    EXPECT_EQ(answer, NaliaAIClient::localExpressiveReply("tell me a joke", lines));
    EXPECT_EQ(answer.emotion, NaliaEmotion::happy);
    EXPECT_EQ(client->connectionStatusText(), status);
    EXPECT_FALSE(client->isGenerating());
    EXPECT_TRUE(server.requests().isEmpty());
}
