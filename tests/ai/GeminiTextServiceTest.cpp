#include "ai/GeminiTextService.h"
#include "AIClientFixture.h"
#include "support/TestSupport.h"

#include <QJsonArray>
#include <gtest/gtest.h>

namespace {

const QString key = QStringLiteral("AIzaSyTEST-secret-key-123");

class GeminiTextServiceTest : public AIClientFixture {
protected:
    AITextOutcome ask(const QString &model) {
        const GeminiTextService service{key, server.url("/v1beta")};
        return TestSupport::await(service.generateOnce(
            model, "system words", GeminiTextService::buildContents({}, "hi", 24), 0.7));
    }
};

QJsonObject candidateWithParts(const QJsonArray &parts) {
    return {{"content", QJsonObject{{"parts", parts}}}, {"finishReason", "MAX_TOKENS"}};
}

QStringList turnsOf(const QJsonArray &contents) {
    QStringList turns;
    for (const QJsonValue &turn : contents) {
        const QJsonArray parts = turn["parts"].toArray();
        EXPECT_EQ(parts.size(), 1);
        turns.append(turn["role"].toString() + ": " + parts[0]["text"].toString());
    }
    return turns;
}

} // namespace

TEST(GeminiBuildContents, MergesNeighbouringLinesAndStartsWithTheUser) {
    const auto line = [](bool isUser, const QString &text) {
        return ChatMessage::make(isUser, text, NaliaEmotion::happy);
    };
    EXPECT_EQ(turnsOf(GeminiTextService::buildContents({}, "new", 24)), QStringList{"user: new"});
    EXPECT_EQ(turnsOf(GeminiTextService::buildContents(
                  {line(true, "a"), line(true, "b"), line(false, "reply")}, "new", 24)),
              (QStringList{"user: a\nb", "model: reply", "user: new"}));
    EXPECT_EQ(
        turnsOf(GeminiTextService::buildContents({line(false, "hey"), line(true, "a")}, "new", 24)),
        QStringList{"user: a\nnew"});
    EXPECT_EQ(turnsOf(GeminiTextService::buildContents({line(true, ""), line(true, "x")}, "", 24)),
              QStringList{"user: \nx\n"});

    QList<ChatMessage> thirty;
    for (int i = 0; i < 30; ++i)
        thirty.append(line(i % 2 == 1, QString::number(i)));
    const QStringList turns = turnsOf(GeminiTextService::buildContents(thirty, "new", 24));
    // Messages 6 to 29 are used; 6 is the model's, so the list starts at 7.
    EXPECT_EQ(turns.first(), QStringLiteral("user: 7"));
    EXPECT_EQ(turns.size(), 23);
    EXPECT_EQ(turns.last(), QStringLiteral("user: 29\nnew"));
}

TEST_F(GeminiTextServiceTest, SendsTheKeyInItsHeaderAndTheBodyOfOneRequest) {
    server.enqueue(geminiPath("gemini-x"), geminiReply("  [Happy] hi  "));
    const AITextOutcome outcome = ask("gemini-x");
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
    EXPECT_EQ(outcome.text, QStringLiteral("[Happy] hi"));

    ASSERT_EQ(server.requests().size(), 1);
    const FakeHttpRequest request = server.requests().first();
    EXPECT_EQ(request.method, QByteArray("POST"));
    EXPECT_EQ(request.header("x-goog-api-key"), key.toUtf8());
    EXPECT_EQ(request.header("content-type"), QByteArray("application/json"));
    EXPECT_FALSE(request.target.contains(key.toUtf8()));
    const QJsonObject body = request.jsonBody();
    EXPECT_EQ(body["system_instruction"]["parts"][0]["text"].toString(), "system words");
    EXPECT_EQ(turnsOf(body["contents"].toArray()), QStringList{"user: hi"});
    const QJsonObject config = body["generationConfig"].toObject();
    EXPECT_DOUBLE_EQ(config["temperature"].toDouble(), 0.7);
    EXPECT_DOUBLE_EQ(config["topP"].toDouble(), 0.95);
    EXPECT_EQ(config["maxOutputTokens"].toInt(), 2048);
    EXPECT_EQ(config["thinkingConfig"].toObject(), (QJsonObject{{"thinkingBudget", 0}}));
}

TEST_F(GeminiTextServiceTest, RetriesOnceWithoutAThinkingBudgetAfterA400AndRemembersTheModel) {
    EXPECT_FALSE(GeminiTextService::refusesThinkingBudget("gemini-new"));
    server.enqueue(geminiPath("gemini-new"), geminiError(400, "thinking budget unsupported"));
    server.enqueue(geminiPath("gemini-new"), geminiReply("fine"));
    const AITextOutcome outcome = ask("gemini-new");
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
    EXPECT_EQ(outcome.text, QStringLiteral("fine"));

    const QList<FakeHttpRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_TRUE(requests[0].jsonBody()["generationConfig"].toObject().contains("thinkingConfig"));
    EXPECT_FALSE(requests[1].jsonBody()["generationConfig"].toObject().contains("thinkingConfig"));
    EXPECT_TRUE(GeminiTextService::noThinkingBudgetModels().contains("gemini-new"));

    // Now in the set: a second 400 is reported, not retried.
    server.enqueue(geminiPath("gemini-new"), geminiError(400, "bad request"));
    EXPECT_EQ(ask("gemini-new").error, QStringLiteral("HTTP 400 bad request"));
    EXPECT_EQ(server.requests().size(), 3);
}

TEST_F(GeminiTextServiceTest, SendsNoThinkingBudgetToTheKnownLiteModels) {
    for (const QString model : {"gemini-3.5-flash-lite", "gemini-flash-lite-latest",
                                "gemini-3.1-flash-lite-preview", "gemini-3.1-flash-lite"}) {
        server.enqueue(geminiPath(model), geminiReply("ok"));
        EXPECT_TRUE(ask(model).ok);
        EXPECT_FALSE(server.requests().last().jsonBody()["generationConfig"].toObject().contains(
            "thinkingConfig"));
    }
}

TEST_F(GeminiTextServiceTest, DescribesEachKindOfFailure) {
    const QString longMessage = QString("m").repeated(300);
    const QJsonArray thoughtOnly{QJsonObject{{"text", "hmm"}, {"thought", true}}};
    const struct {
        FakeHttpResponse response;
        QString error;
    } cases[] = {
        {geminiError(503, longMessage), "HTTP 503 " + longMessage.left(140)},
        {FakeHttpResponse::text("<html>busy</html>", 500), "HTTP 500"},
        {FakeHttpResponse::json({{"error", "flat"}}, 429), "HTTP 429"},
        {FakeHttpResponse::json({{"promptFeedback", QJsonObject{{"blockReason", "SAFETY"}}}}),
         "Empty response (blocked or truncated)"},
        {FakeHttpResponse::json({{"candidates", QJsonArray{candidateWithParts(thoughtOnly)}}}),
         "Empty text (finishReason: MAX_TOKENS)"},
        {FakeHttpResponse::json(
             {{"candidates",
               QJsonArray{QJsonObject{{"content", QJsonObject{{"parts", QJsonArray{}}}}}}}}),
         "Empty text (finishReason: ?)"},
    };
    for (const auto &c : cases) {
        server.enqueue(geminiPath("gemini-3.1-flash-lite"), c.response);
        const AITextOutcome outcome = ask("gemini-3.1-flash-lite");
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.error, c.error);
    }
}

TEST_F(GeminiTextServiceTest, JoinsTextPartsAroundAThoughtAndTrimsOnlyTheEnds) {
    const QJsonArray parts{
        QJsonObject{{"text", " \n one "}}, QJsonObject{{"text", "x"}, {"thought", true}},
        QJsonObject{{"functionCall", QJsonObject{}}}, QJsonObject{{"text", " two \n"}}};
    server.enqueue(geminiPath("gemini-x"),
                   FakeHttpResponse::json({{"candidates", QJsonArray{candidateWithParts(parts)}}}));
    EXPECT_EQ(ask("gemini-x").text, QStringLiteral("one  two"));
}

TEST_F(GeminiTextServiceTest, NeverPutsTheKeyIntoAnErrorText) {
    server.enqueue(geminiPath("gemini-3.1-flash-lite"),
                   geminiError(401, "API key " + key + " is not valid"));
    const AITextOutcome outcome = ask("gemini-3.1-flash-lite");
    EXPECT_FALSE(outcome.error.contains(key));
    EXPECT_TRUE(outcome.error.startsWith("HTTP 401 API key ")) << outcome.error.toStdString();
}

TEST(GeminiTextServiceAddress, RefusesToSendTheKeyOverPlainHttpBeyondThisMachine) {
    const GeminiTextService service{key, "http://example.com/v1beta"};
    const AITextOutcome outcome =
        TestSupport::await(service.generateOnce("gemini-x", "p", {}, 1.0));
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.error.contains("plain http")) << outcome.error.toStdString();
}
