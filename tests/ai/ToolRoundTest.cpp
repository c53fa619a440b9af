#include "AIClientFixture.h"
#include "ai/GeminiToolRound.h"
#include "ai/LastToolError.h"
#include "automation/DesktopHost.h"
#include "automation/MacControl.h"
#include "automation/MacControlTools.h"
#include "automation/MacTaskCenter.h"
#include "support/TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using TestSupport::await;

namespace {

const QString toolRoundKey = QStringLiteral("AIzaSyTEST-tool-round-0001");

// The parts of a Gemini answer written the way the service writes them (indented, with a
// signature and a text escape that re-encoding would change), calling the given functions.
QByteArray callingParts(const QList<std::pair<QString, QByteArray>> &calls) {
    QByteArray parts = "[\n          {\n            \"text\": \"On it \\u2014 two things.\"\n"
                       "          }";
    for (const auto &[name, args] : calls)
        parts += ",\n          {\n            \"functionCall\": {\n              \"name\": \"" +
                 name.toUtf8() + "\",\n              \"args\": " + args +
                 "\n            },\n            \"thoughtSignature\": \"Cj4B/x+y==\"\n          }";
    return parts + "\n        ]";
}

QByteArray answerWith(const QByteArray &parts) {
    return "{\n  \"candidates\": [\n    {\n      \"content\": {\n        \"parts\": " + parts +
           ",\n        \"role\": \"model\"\n      },\n      \"finishReason\": \"STOP\"\n"
           "    }\n  ],\n  \"usageMetadata\": {\"totalTokenCount\": 1.50e2}\n}\n";
}

QByteArray callingAnswer(const QList<std::pair<QString, QByteArray>> &calls) {
    return answerWith(callingParts(calls));
}

FakeHttpResponse rawAnswer(const QByteArray &body, int status = 200) {
    FakeHttpResponse response = FakeHttpResponse::text(body, status);
    response.headers = {{"Content-Type", "application/json; charset=UTF-8"}};
    return response;
}

// Tools that only record what they were asked and answer with a chosen result.
struct RecordingTools {
    QList<std::pair<QString, QJsonObject>> calls;
    std::function<MacActionResult(const QString &name)> answer = [](const QString &name) {
        return MacActionResult{name + " done", true, std::nullopt};
    };

    static QJsonArray declarations() {
        return {QJsonObject{{"name", "music_play"}, {"description", "Play music."}},
                QJsonObject{{"name", "set_dark_mode"}, {"description", "Dark mode."}}};
    }

    NaliaAIClient::ToolSet toolSet() {
        return {declarations(),
                [this](QString name, QJsonObject args) -> QCoro::Task<MacActionResult> {
                    calls.append({name, args});
                    co_return answer(name);
                }};
    }
};

class ToolRoundTest : public AIClientFixture {
protected:
    std::unique_ptr<NaliaAIClient> client(const QStringList &models,
                                          const QString &provider = "Google Gemini",
                                          const QString &key = toolRoundKey) {
        return makeClient({{"provider", provider},
                           {"apiKey", key},
                           {"modelName", models.first()},
                           {"fallbackModels", QJsonArray::fromStringList(models.mid(1))}});
    }

    std::optional<QStringList> round(NaliaAIClient &ai, const QString &text = "play jazz") {
        return await(ai.runToolRound(text, tools.toolSet(),
                                     [this](const QString &app) { denied.append(app); }));
    }

    RecordingTools tools;
    QStringList denied;
};

} // namespace

TEST_F(ToolRoundTest, RunsTwoCallsInOrderAndSendsTheModelTurnBackAsItCame) {
    const auto ai = client({"m"});
    const QByteArray parts =
        callingParts({{"music_play", R"({"query": "Blue in Green", "kind": "song"})"},
                      {"set_dark_mode", R"({"on": true})"}});
    server.enqueue(geminiPath("m"), rawAnswer(answerWith(parts)));
    server.enqueue(geminiPath("m"), geminiReply("NONE"));

    const std::optional<QStringList> lines = round(*ai, "play Blue in Green and go dark");

    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (QStringList{"Tool result (music_play): music_play done",
                                   "Tool result (set_dark_mode): set_dark_mode done"}));
    ASSERT_EQ(tools.calls.size(), 2);
    EXPECT_EQ(tools.calls[0].first, "music_play");
    EXPECT_EQ(tools.calls[0].second, (QJsonObject{{"query", "Blue in Green"}, {"kind", "song"}}));
    EXPECT_EQ(tools.calls[1].first, "set_dark_mode");
    EXPECT_EQ(tools.calls[1].second, (QJsonObject{{"on", true}}));

    ASSERT_EQ(server.requests().size(), 2);
    const FakeHttpRequest second = server.requests()[1];
    EXPECT_TRUE(second.body.contains(QByteArray("{\"role\":\"model\",\"parts\":" + parts + "}")))
        << second.body.toStdString();
    const QJsonArray contents = second.jsonBody()["contents"].toArray();
    ASSERT_EQ(contents.size(), 3);
    EXPECT_EQ(contents[0].toObject(),
              (QJsonObject{
                  {"role", "user"},
                  {"parts", QJsonArray{QJsonObject{{"text", "play Blue in Green and go dark"}}}}}));
    const QJsonObject darkResponse{
        {"functionResponse",
         QJsonObject{{"name", "set_dark_mode"},
                     {"response", QJsonObject{{"result", "set_dark_mode done"}, {"ok", true}}}}}};
    EXPECT_EQ(contents[2]["role"].toString(), "user");
    ASSERT_EQ(contents[2]["parts"].toArray().size(), 2);
    EXPECT_EQ(contents[2]["parts"][1].toObject(), darkResponse);
}

TEST_F(ToolRoundTest, SendsThePlannerRequestWithTheKeyInTheHeaderOnly) {
    const auto ai = client({"m"});
    server.enqueue(geminiPath("m"), geminiReply("NONE"));
    round(*ai);

    ASSERT_EQ(server.requests().size(), 1);
    const FakeHttpRequest request = server.requests().first();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.header("x-goog-api-key"), toolRoundKey.toUtf8());
    EXPECT_EQ(request.header("content-type"), "application/json");
    EXPECT_EQ(request.raw().count(toolRoundKey.toUtf8()), 1);
    EXPECT_EQ(request.body.size(),
              QJsonDocument(request.jsonBody()).toJson(QJsonDocument::Compact).size())
        << "the request is compact";

    const QJsonObject body = request.jsonBody();
    EXPECT_EQ(body.keys(), (QStringList{"contents", "generationConfig", "system_instruction",
                                        "toolConfig", "tools"}));
    EXPECT_TRUE(body["system_instruction"]["parts"][0]["text"].toString().startsWith(
        "You are the desktop-control planner for a desktop assistant."));
    EXPECT_TRUE(body["system_instruction"]["parts"][0]["text"].toString().endsWith(
        "If no tool is needed, reply with just: NONE"));
    EXPECT_EQ(body["tools"].toArray(),
              (QJsonArray{QJsonObject{{"functionDeclarations", RecordingTools::declarations()}}}));
    EXPECT_EQ(body["toolConfig"].toObject(),
              (QJsonObject{{"functionCallingConfig", QJsonObject{{"mode", "AUTO"}}}}));
    EXPECT_EQ(body["generationConfig"].toObject(),
              (QJsonObject{{"temperature", 0.2}, {"maxOutputTokens", 1024}}));
}

TEST_F(ToolRoundTest, AnAnswerWithoutCallsGivesAnEmptyListNotNothing) {
    const auto ai = client({"m"});
    const QString status = ai->connectionStatusText();
    server.enqueue(geminiPath("m"), geminiReply("NONE"));
    const std::optional<QStringList> lines = round(*ai);
    ASSERT_TRUE(lines);
    EXPECT_TRUE(lines->isEmpty());
    EXPECT_TRUE(tools.calls.isEmpty());
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_EQ(ai->connectionStatusText(), status);
    EXPECT_EQ(ai->stickyModel(), std::nullopt);
}

TEST_F(ToolRoundTest, StopsAfterThreeRequestsToOneModel) {
    const auto ai = client({"m", "spare"});
    server.setDefault(geminiPath("m"), rawAnswer(callingAnswer({{"open_app", R"({"name":"x"})"}})));
    const std::optional<QStringList> lines = round(*ai);
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->size(), 3);
    EXPECT_EQ(server.requestsTo(geminiPath("m")).size(), 3);
    EXPECT_TRUE(server.requestsTo(geminiPath("spare")).isEmpty());
    // The third request carries three exchanges; the results of the last calls stay unsent.
    EXPECT_EQ(server.requests()[2].jsonBody()["contents"].toArray().size(), 5);
}

TEST_F(ToolRoundTest, OneMessageActsAtMostTenTimes) {
    struct Case {
        int callsPerAnswer;
        int requests; // to the model, before the round ends
    };
    const auto ai = client({"m"});
    for (const Case &c : {Case{120, 1}, Case{6, 2}, Case{10, 1}}) {
        SCOPED_TRACE(c.callsPerAnswer);
        tools.calls.clear();
        const qsizetype requestsBefore = server.requests().size();
        const QList<std::pair<QString, QByteArray>> calls(c.callsPerAnswer,
                                                          {"open_app", R"({"name":"x"})"});
        server.setDefault(geminiPath("m"), rawAnswer(callingAnswer(calls)));
        const std::optional<QStringList> lines = round(*ai);
        ASSERT_TRUE(lines);
        EXPECT_EQ(lines->size(), 10);
        EXPECT_EQ(tools.calls.size(), 10);
        EXPECT_EQ(server.requests().size() - requestsBefore, c.requests);
    }
}

TEST_F(ToolRoundTest, FailedActionsAndLongResultsAreCutForLineAndModel) {
    const auto ai = client({"m"});
    const QString longText = QString(4999, QChar('x')) + "\u00e9";
    tools.answer = [&longText](const QString &) {
        return MacActionResult{longText, false, std::nullopt};
    };
    server.enqueue(geminiPath("m"), rawAnswer(callingAnswer({{"notes_read", "{}"}})));
    server.enqueue(geminiPath("m"), geminiReply("NONE"));
    const std::optional<QStringList> lines = round(*ai);
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 1);
    EXPECT_EQ(lines->first(), "Tool result (notes_read, FAILED): " + longText.left(1500));
    const QJsonObject response =
        server.requests()[1]
            .jsonBody()["contents"][2]["parts"][0]["functionResponse"]["response"]
            .toObject();
    EXPECT_EQ(response["result"].toString(), longText.left(3000));
    EXPECT_EQ(response["ok"], QJsonValue(false));
}

TEST_F(ToolRoundTest, CallsWithoutUsableNameOrArgumentsStillRun) {
    const auto ai = client({"m"});
    server.enqueue(geminiPath("m"), rawAnswer(R"({"candidates":[{"content":{"parts":[
                       {"functionCall":{"name":7,"args":[1]}}]}}]})"));
    server.enqueue(geminiPath("m"), geminiReply("NONE"));
    const std::optional<QStringList> lines = round(*ai);
    ASSERT_EQ(tools.calls.size(), 1);
    EXPECT_EQ(tools.calls[0].first, "");
    EXPECT_TRUE(tools.calls[0].second.isEmpty());
    EXPECT_EQ(lines, QStringList{"Tool result (): " + QString(" done")});
}

TEST_F(ToolRoundTest, ARefusalIsReportedForEachRefusedCall) {
    const auto ai = client({"m"});
    tools.answer = [](const QString &name) {
        return MacActionResult{"blocked " + name, false, QStringLiteral("Notes")};
    };
    server.enqueue(geminiPath("m"),
                   rawAnswer(callingAnswer({{"notes_read", "{}"}, {"notes_search", "{}"}})));
    server.enqueue(geminiPath("m"), geminiReply("NONE"));
    const std::optional<QStringList> lines = round(*ai);
    EXPECT_EQ(denied, (QStringList{"Notes", "Notes"}));
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->size(), 2);
}

TEST_F(ToolRoundTest, WithoutAGeminiRouteNothingIsSent) {
    struct Case {
        QString provider;
        QString key;
    };
    for (const Case &c :
         {Case{"Google Gemini", "  \n"}, Case{"OpenAI / Compatible", "sk-not-google"},
          Case{"Anthropic Claude", "sk-ant-abc"}}) {
        MacControl::setLastToolError("earlier");
        const auto ai = client({"m"}, c.provider, c.key);
        EXPECT_EQ(round(*ai), std::nullopt) << c.provider.toStdString();
        EXPECT_EQ(MacControl::lastToolError(), "earlier");
    }
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(ToolRoundTest, AGoogleKeyPlansWhateverTheProvider) {
    const auto ai = client({"m"}, "OpenAI / Compatible");
    server.enqueue(geminiPath("m"), geminiReply("NONE"));
    EXPECT_EQ(round(*ai), QStringList());
}

struct FailureCase {
    const char *name;
    FakeHttpResponse response;
    QString error; // what lastToolError reads afterwards

    friend void PrintTo(const FailureCase &c, std::ostream *os) { *os << c.name; }
};

class ToolRoundFailureTest : public ToolRoundTest,
                             public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ToolRoundFailureTest, GivesNothingAndRecordsWhy) {
    const auto ai = client({"m"});
    ai->setToolRoundTimeout(300ms);
    server.setDefault(geminiPath("m"), GetParam().response);
    EXPECT_EQ(round(*ai), std::nullopt);
    EXPECT_EQ(MacControl::lastToolError(), GetParam().error);
    EXPECT_EQ(server.requests().size(), 1);
}

FakeHttpResponse stalled() {
    FakeHttpResponse response = FakeHttpResponse::text("{", 200);
    response.ending = FakeHttpResponse::Ending::stall;
    return response;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToolRoundFailureTest,
    ::testing::Values(
        FailureCase{"TooManyRequests", rawAnswer(R"({"error":"slow down"})", 429),
                    R"(m: HTTP 429 {"error":"slow down"})"},
        FailureCase{"OtherSuccessStatus", rawAnswer(callingAnswer({{"open_app", "{}"}}), 203),
                    "m: HTTP 203 " +
                        QString::fromUtf8(callingAnswer({{"open_app", "{}"}})).left(300)},
        FailureCase{"KeyEchoedInTheBody", rawAnswer("bad key " + toolRoundKey.toUtf8(), 400),
                    "m: HTTP 400 bad key [key hidden]"},
        FailureCase{"BodyNotUtf8", rawAnswer("\xff\xfe oops", 500), "m: HTTP 500 "},
        FailureCase{"NoParts", rawAnswer(R"({"candidates":[{"content":{"role":"model"}}]})"),
                    R"(m: HTTP 200 {"candidates":[{"content":{"role":"model"}}]})"},
        FailureCase{"PartsNotObjects",
                    rawAnswer(R"({"candidates":[{"content":{"parts":["text"]}}]})"),
                    R"(m: HTTP 200 {"candidates":[{"content":{"parts":["text"]}}]})"},
        FailureCase{"NotJson", rawAnswer("<html>"),
                    "m: The reply is not valid JSON: illegal value"},
        FailureCase{"TimedOut", stalled(), "m: The request timed out."}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ToolRoundTest, ATransportFailureDoesNotReplaceAnEarlierError) {
    const auto ai = client({"m"});
    ai->setToolRoundTimeout(300ms);
    MacControl::setLastToolError("earlier");
    server.setDefault(geminiPath("m"), stalled());
    EXPECT_EQ(round(*ai), std::nullopt);
    EXPECT_EQ(MacControl::lastToolError(), "earlier");
}

TEST_F(ToolRoundTest, ARefusedModelHandsTheWholeRoundToTheNext) {
    const auto ai = client({"first", "second"});
    server.enqueue(geminiPath("first"), rawAnswer(R"({"error":{"code":429}})", 429));
    server.enqueue(geminiPath("second"), rawAnswer(callingAnswer({{"open_app", "{}"}})));
    server.enqueue(geminiPath("second"), geminiReply("NONE"));
    const std::optional<QStringList> lines = round(*ai);
    EXPECT_EQ(lines, QStringList{"Tool result (open_app): open_app done"});
    EXPECT_EQ(MacControl::lastToolError(), R"(first: HTTP 429 {"error":{"code":429}})");
    EXPECT_EQ(server.requestsTo(geminiPath("first")).size(), 1);
    EXPECT_EQ(server.requestsTo(geminiPath("second")).size(), 2);
}

TEST_F(ToolRoundTest, AFailureAfterAnActionKeepsItsLineAndTriesNoOtherModel) {
    const auto ai = client({"first", "second"});
    ai->setToolRoundTimeout(300ms);
    server.enqueue(geminiPath("first"), rawAnswer(callingAnswer({{"open_app", "{}"}})));
    server.enqueue(geminiPath("first"), stalled());
    const std::optional<QStringList> lines = round(*ai);
    EXPECT_EQ(lines, QStringList{"Tool result (open_app): open_app done"});
    EXPECT_TRUE(server.requestsTo(geminiPath("second")).isEmpty());
}

TEST_F(ToolRoundTest, AClientThatGoesAwayDuringAnActionEndsTheRoundWithItsLines) {
    auto ai = client({"m"});
    server.setDefault(geminiPath("m"), rawAnswer(callingAnswer({{"open_app", "{}"}})));
    NaliaAIClient::ToolSet tools{RecordingTools::declarations(),
                                 [&ai](QString name, QJsonObject) -> QCoro::Task<MacActionResult> {
                                     ai.reset();
                                     co_return MacActionResult{name + " done", true, {}};
                                 }};
    const std::optional<QStringList> lines = await(ai->runToolRound("open it", tools, {}));
    EXPECT_EQ(lines, QStringList{"Tool result (open_app): open_app done"});
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(ToolRoundTest, EveryModelFailingGivesNothing) {
    const auto ai = client({"first", "second"});
    server.setDefault(geminiPath("first"), rawAnswer("{}", 500));
    server.setDefault(geminiPath("second"), rawAnswer("{}", 503));
    EXPECT_EQ(round(*ai), std::nullopt);
    EXPECT_EQ(MacControl::lastToolError(), "second: HTTP 503 {}");
}

TEST(ToolRoundPrompt, TellsThePlannerTheLocalTimeToTheMinute) {
    const QString prompt =
        GeminiToolRound::plannerPrompt(QDateTime(QDate(2026, 12, 17), QTime(9, 5, 42)));
    EXPECT_TRUE(prompt.contains(
        "call the matching tools. Current local date-time: 2026-12-17T09:05 (Thursday). Use "
        "local times for dates."))
        << prompt.toStdString();
}

namespace {

// A desktop where the system refuses this program the control of every application.
class RefusingHost : public DesktopHost {
public:
    QCoro::Task<DesktopOutcome> perform(DesktopAction action, ActionAddressing) override {
        co_return DesktopOutcome::error(-1743, "Not authorized to send Apple events to " +
                                                   action.app + ".");
    }
    QUrl automationSettingsUrl() const override { return {}; }
};

} // namespace

TEST_F(ToolRoundTest, TheDesktopToolsReportEachRefusalAndTellTheModel) {
    const auto ai = client({"m"});
    MacControl::useHost(std::make_shared<RefusingHost>());
    MacTaskCenter macTasks;
    server.enqueue(geminiPath("m"),
                   rawAnswer(callingAnswer({{"notes_read", R"({"title":"Groceries"})"},
                                            {"notes_search", R"({"query":"milk"})"}})));
    server.enqueue(geminiPath("m"), geminiReply("NONE"));

    const std::optional<QStringList> lines =
        await(ai->runMacToolRound("read my grocery note", nullptr, &macTasks,
                                  [this](const QString &app) { denied.append(app); }));

    EXPECT_EQ(denied, (QStringList{"Notes", "Notes"}));
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 2);
    EXPECT_TRUE(lines->at(0).startsWith(
        "Tool result (notes_read, FAILED): macOS blocked Nalia from controlling Notes."))
        << lines->at(0).toStdString();
    EXPECT_TRUE(lines->at(1).startsWith(
        "Tool result (notes_search, FAILED): macOS blocked Nalia from controlling Notes."));

    const QJsonObject first = server.requests()[0].jsonBody();
    EXPECT_EQ(first["tools"][0]["functionDeclarations"].toArray(), MacControl::toolDeclarations());
    const QJsonObject told =
        server.requests()[1].jsonBody()["contents"][2]["parts"][0]["functionResponse"].toObject();
    EXPECT_EQ(told["name"].toString(), "notes_read");
    EXPECT_EQ(told["response"]["ok"], QJsonValue(false));
    EXPECT_EQ("Tool result (notes_read, FAILED): " + told["response"]["result"].toString(),
              lines->at(0));
}
