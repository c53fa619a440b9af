#include "ai/CloudTranscriber.h"
#include "AIClientFixture.h"
#include "platform/WavFormat.h"
#include "support/TestSupport.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

constexpr auto transcriptionsPath = "/v1/audio/transcriptions";

const QByteArray speech = WavFormat::fromPCM16(QByteArray(3200, '\x11'), 16000, 1);

// The client is made once a test (its configuration is the program's one store); cases change
// it the way the settings do.
class CloudTranscriberTest : public AIClientFixture {
protected:
    std::unique_ptr<NaliaAIClient> client;
    std::unique_ptr<CloudTranscriber> transcriber;

    void SetUp() override {
        client = makeClient({{"provider", "OpenAI / Compatible"},
                             {"apiKey", ""},
                             {"fallbackModels", QJsonArray{"refuses", "answers"}}});
        transcriber = std::make_unique<CloudTranscriber>(*client);
    }
    // Google keys go to Gemini whichever provider is chosen.
    void useGemini(const QString &model = "gemini-x") {
        client->setApiKey(googleKey);
        client->setModelName(model);
    }
    void useOpenAI(const QString &model = "gpt-4o") {
        client->setApiKey(otherKey);
        client->setModelName(model);
    }
    std::optional<QString> transcribe() {
        return TestSupport::await(transcriber->transcribe(speech));
    }
    static FakeHttpResponse transcription(const QString &text) {
        return FakeHttpResponse::json({{"text", text}});
    }
    // The part of a multipart body named `name`: its head lines and its bytes.
    static std::pair<QByteArray, QByteArray> formPart(const FakeHttpRequest &request,
                                                      const QByteArray &name) {
        const QByteArray type = request.header("content-type");
        const QByteArray boundary = "--" + type.mid(type.indexOf("boundary=") + 9);
        qsizetype start = request.body.indexOf(boundary);
        while (start >= 0) {
            const qsizetype headEnd = request.body.indexOf("\r\n\r\n", start);
            const qsizetype next = request.body.indexOf(QByteArray("\r\n" + boundary), headEnd);
            if (headEnd < 0 || next < 0)
                break;
            const QByteArray head = request.body.mid(start, headEnd - start);
            if (head.contains(QByteArray("name=\"" + name + "\"")))
                return {head, request.body.mid(headEnd + 4, next - headEnd - 4)};
            start = next + 2;
        }
        return {};
    }
};

} // namespace

TEST_F(CloudTranscriberTest, GeminiHearsTheAudioInlineWithTheKeyInItsHeader) {
    useGemini();
    server.enqueue(geminiPath("gemini-x"), geminiReply("  Tell me a joke. \n"));
    EXPECT_EQ(transcribe(), QString("Tell me a joke."));

    ASSERT_EQ(server.requests().size(), 1);
    const FakeHttpRequest request = server.requests().first();
    EXPECT_EQ(request.path(), geminiPath("gemini-x"));
    EXPECT_EQ(request.header("x-goog-api-key"), googleKey.toUtf8());
    EXPECT_FALSE(request.target.contains(googleKey.toUtf8()));
    const QJsonObject body = request.jsonBody();
    EXPECT_EQ(body["system_instruction"]["parts"][0]["text"].toString(),
              CloudTranscriber::instruction);
    const QJsonArray contents = body["contents"].toArray();
    ASSERT_EQ(contents.size(), 1);
    EXPECT_EQ(contents[0]["role"].toString(), "user");
    const QJsonObject audio = contents[0]["parts"][1]["inlineData"].toObject();
    EXPECT_EQ(audio["mimeType"].toString(), "audio/wav");
    EXPECT_EQ(QByteArray::fromBase64(audio["data"].toString().toLatin1()), speech);
    EXPECT_DOUBLE_EQ(body["generationConfig"]["temperature"].toDouble(), 0.0);
}

TEST_F(CloudTranscriberTest, GeminiWalksTheRepliesModelChainPastAMissingModel) {
    useGemini("gone");
    server.enqueue(geminiPath("gone"), geminiError(404, "models/gone is not found"));
    server.enqueue(geminiPath("refuses"), geminiError(400, "audio is not supported"));
    server.enqueue(geminiPath("refuses"), geminiError(400, "audio is not supported"));
    server.enqueue(geminiPath("answers"), geminiReply("play some music"));
    EXPECT_EQ(transcribe(), QString("play some music"));
    EXPECT_EQ(server.requestsTo(geminiPath("answers")).size(), 1);
    EXPECT_TRUE(server.requestsTo(transcriptionsPath).isEmpty());
}

TEST_F(CloudTranscriberTest, AnEmptyAnswerMeansNothingWasSaidAndAFailureMeansNoAnswer) {
    const QList<std::tuple<const char *, FakeHttpResponse, std::optional<QString>>> cases = {
        {"gemini, empty text", geminiReply("  "), QString()},
        {"gemini, error", geminiError(500, "internal"), std::nullopt},
        {"gemini, not JSON", FakeHttpResponse::text("<html>", 200), std::nullopt},
        {"openai, empty text", transcription(" "), QString()},
        {"openai, error", FakeHttpResponse::text("{}", 500), std::nullopt},
        {"openai, no text", FakeHttpResponse::json({{"words", 1}}), std::nullopt},
    };
    for (const auto &[name, response, expected] : cases) {
        SCOPED_TRACE(name);
        if (QString(name).startsWith("gemini")) {
            useGemini();
            server.enqueue(geminiPath("gemini-x"), response);
        } else {
            useOpenAI();
            server.enqueue(transcriptionsPath, response);
        }
        EXPECT_EQ(transcribe(), expected);
    }
}

TEST_F(CloudTranscriberTest, AnAnswerLaterThanTheTimeLimitIsNoAnswerAndEndsTheChain) {
    server.setDefault(geminiPath("answers"), geminiReply("would answer"));
    transcriber->setTimeout(300ms);
    for (const bool gemini : {true, false}) {
        SCOPED_TRACE(gemini ? "gemini" : "openai");
        gemini ? useGemini("slow") : useOpenAI();
        FakeHttpResponse late = gemini ? geminiReply("too late") : transcription("too late");
        late.delayBeforeHead = 3s;
        const QString path = gemini ? geminiPath("slow") : transcriptionsPath;
        server.enqueue(path, late);
        const qsizetype before = server.requests().size();

        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(transcribe(), std::nullopt);
        EXPECT_LT(clock.elapsed(), 2000);
        EXPECT_EQ(server.requests().size(), before + 1);
    }
}

TEST_F(CloudTranscriberTest, OpenAITranscriptionIsAMultipartFormWithTheBearerKey) {
    const QList<std::pair<QString, QString>> models = {
        {"gpt-4o", "whisper-1"},
        {"whisper-large-v3", "whisper-large-v3"},
        {"gpt-4o-mini-transcribe", "gpt-4o-mini-transcribe"}};
    for (const auto &[configured, sent] : models) {
        SCOPED_TRACE(configured.toStdString());
        useOpenAI(configured);
        server.enqueue(transcriptionsPath, transcription("set the volume to thirty percent\n"));
        EXPECT_EQ(transcribe(), QString("set the volume to thirty percent"));

        const FakeHttpRequest request = server.requests().last();
        EXPECT_EQ(request.path(), transcriptionsPath);
        EXPECT_EQ(request.header("authorization"), "Bearer " + otherKey.toUtf8());
        EXPECT_TRUE(request.header("content-type").startsWith("multipart/form-data; boundary="));
        EXPECT_EQ(formPart(request, "model").second, sent.toUtf8());
        const auto [fileHead, file] = formPart(request, "file");
        EXPECT_TRUE(fileHead.contains("filename=\"speech.wav\""));
        EXPECT_TRUE(fileHead.contains("Content-Type: audio/wav"));
        EXPECT_EQ(file, speech);
    }
    EXPECT_TRUE(server.requestsTo(geminiPath("gpt-4o")).isEmpty());
}

TEST_F(CloudTranscriberTest, AServiceWithoutTranscriptionIsAskedOncePerRun) {
    useOpenAI();
    server.enqueue(transcriptionsPath, FakeHttpResponse::text("Not Found", 404));
    EXPECT_EQ(transcribe(), std::nullopt);
    EXPECT_EQ(transcribe(), std::nullopt);
    EXPECT_EQ(server.requestsTo(transcriptionsPath).size(), 1);
}

TEST_F(CloudTranscriberTest, EachKeyGoesOnlyWhereItsRouteLeadsAndNoKeySendsNothing) {
    struct Case {
        const char *name;
        QString provider;
        QString key;
        QString endpoint;
        QString path; // empty: no request at all
    };
    const QString chat = server.url(openAIPath);
    const QList<Case> cases = {
        {"no key", "Google Gemini", "", chat, {}},
        {"anthropic", "Anthropic Claude", anthropicKey, chat, {}},
        {"google key, openai chosen", "OpenAI / Compatible", googleKey, chat, geminiPath("g")},
        {"other key, gemini chosen", "Google Gemini", otherKey, chat, geminiPath("g")},
        {"other key, openai chosen", "OpenAI / Compatible", otherKey, chat, transcriptionsPath},
        {"openai address without chat completions",
         "OpenAI / Compatible",
         otherKey,
         server.url("/v1/responses"),
         {}},
    };
    server.setDefault(geminiPath("g"), geminiReply("words"));
    server.setDefault(transcriptionsPath, transcription("words"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        client->setProviderName(c.provider);
        client->setApiKey(c.key);
        client->setModelName("g");
        client->setCustomEndpoint(c.endpoint);
        const qsizetype before = server.requests().size();
        const std::optional<QString> said = transcribe();
        const QList<FakeHttpRequest> made = server.requests().mid(before);
        if (c.path.isEmpty()) {
            EXPECT_TRUE(made.isEmpty());
            EXPECT_EQ(said, std::nullopt);
            continue;
        }
        ASSERT_EQ(made.size(), 1);
        EXPECT_EQ(made.first().path(), c.path);
        EXPECT_TRUE(made.first().raw().contains(c.key.toUtf8()));
        EXPECT_EQ(said, QString("words"));
    }
}
