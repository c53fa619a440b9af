#include "AIClientFixture.h"
#include "ai/GeminiTextService.h"
#include "support/TestSupport.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QTimer>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

const QString streamKey = QStringLiteral("AIzaSyTEST-stream-key-0001");

struct Streamed {
    NaliaAIClient::Reply reply;
    QStringList partials;
};

class NaliaAIClientStreamingTest : public AIClientFixture {
protected:
    std::unique_ptr<NaliaAIClient> client(const QStringList &models,
                                          const char *provider = "Google Gemini") {
        return makeClient({{"provider", provider},
                           {"apiKey", streamKey},
                           {"modelName", models.first()},
                           {"fallbackModels", QJsonArray::fromStringList(models.mid(1))}});
    }

    static Streamed stream(NaliaAIClient &client, const QString &text = "hi") {
        Streamed streamed;
        streamed.reply = TestSupport::await(client.generateReplyStreaming(
            text, {}, [&streamed](const QString &partial) { streamed.partials.append(partial); }));
        return streamed;
    }

    // A reply in several events with a multi-byte text, CRLF line ends, a comment, an event
    // name and a thought part between the data lines.
    static QByteArray richStream() {
        return ": opening comment\r\n" + sseEvent("[Exci") + "event: message\r\n" +
               sseEvent("ted] Café time ") + sseEvent("secret plan", true) +
               sseEvent("😀 [Action: play_music | jazz] ") + sseEvent("*now*!");
    }
};

} // namespace

TEST_F(NaliaAIClientStreamingTest, GivesTheSameReplyWhenEveryByteArrivesOnItsOwn) {
    const auto oneRead = client({"m"});
    server.enqueue(streamPath("m"), FakeHttpResponse::sse(richStream()));
    const Streamed whole = stream(*oneRead);

    server.enqueue(streamPath("m"), FakeHttpResponse::sse(richStream(), 1, 1ms));
    const Streamed bytes = stream(*oneRead);

    EXPECT_EQ(whole.reply.text, QStringLiteral("Café time 😀 [Action: play_music | jazz] now!"));
    EXPECT_EQ(whole.reply.emotion, NaliaEmotion::excited);
    EXPECT_EQ(bytes.reply, whole.reply);
    EXPECT_EQ(bytes.partials, whole.partials);
    EXPECT_EQ(whole.partials, (QStringList{"", "Café time", "Café time 😀", "Café time 😀  now!"}));
    EXPECT_EQ(oneRead->connectionStatusText(), "Gemini live (m)");
    EXPECT_EQ(oneRead->stickyModel(), std::optional<QString>("m"));
}

// A hostile service streams far more than a reply. The text ends at its bound without a broken
// character, the status says it was cut, and what is shown along the way adds up to a few times
// the bound, not the text so far for every event.
TEST_F(NaliaAIClientStreamingTest, AHugeReplyIsCutAtItsBoundAndShownAtAFlatCost) {
    struct Case {
        const char *what;
        QString unit; // one event's text
        int events;
    };
    const qsizetype bound = 256 * 1024;
    const QList<Case> cases = {
        {"20 MB in 1 kB events", QString(1000, u'x'), 20000},
        {"20 MB in one event", QString(20000000, u'y'), 1},
        {"1 MB in 64-byte events", QString(64, u'z'), 16000},
        {"emoji in 1 KiB events", QString("😀").repeated(256), 300},
    };
    const auto ai = client({"m"});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QList<QByteArray> events{sseEvent("[Happy] ")};
        const QByteArray event = sseEvent(c.unit);
        for (int i = 0; i < c.events; ++i)
            events.append(event);
        server.enqueue(streamPath("m"), FakeHttpResponse::sse(events));

        const Streamed streamed = stream(*ai);

        const qsizetype bytes = streamed.reply.text.toUtf8().size();
        EXPECT_LE(bytes, bound - 8); // the opening tag counted too
        EXPECT_GT(bytes, bound - 16);
        EXPECT_FALSE(streamed.reply.text.back().isHighSurrogate());
        EXPECT_EQ(ai->connectionStatusText(), "Gemini live (m) · the reply was cut at 256 KiB");
        qsizetype shownInAll = 0;
        for (const QString &partial : streamed.partials)
            shownInAll += partial.size();
        EXPECT_LT(shownInAll, 8 * bound);
        EXPECT_EQ(streamed.partials.last(), streamed.reply.text);
    }
}

TEST_F(NaliaAIClientStreamingTest, SendsTheStreamRequestWithKeyHeaderAndSystemContext) {
    const auto ai = client({"m"});
    ai->setExtraSystemContext("It is Tuesday.");
    server.enqueue(streamPath("m"), FakeHttpResponse::sse(sseEvent("[Happy] Hi")));
    EXPECT_EQ(stream(*ai).reply, (NaliaAIClient::Reply{"Hi", NaliaEmotion::happy}));

    const FakeHttpRequest request = server.requests().first();
    EXPECT_EQ(request.query(), "alt=sse");
    EXPECT_EQ(request.header("x-goog-api-key"), streamKey.toUtf8());
    const QJsonObject body = request.jsonBody();
    EXPECT_EQ(body["system_instruction"]["parts"][0]["text"].toString(),
              NaliaAIClient::systemPrompt("It is Tuesday."));
    EXPECT_DOUBLE_EQ(body["generationConfig"]["temperature"].toDouble(), 1.0);
    EXPECT_EQ(body["contents"].toArray().size(), 1);
}

TEST_F(NaliaAIClientStreamingTest, StreamsFromGeminiForAGoogleKeyWhateverTheProvider) {
    const auto ai = client({"m"}, "OpenAI / Compatible");
    server.enqueue(streamPath("m"), FakeHttpResponse::sse(sseEvent("[Sassy] Sure")));
    EXPECT_EQ(stream(*ai).reply, (NaliaAIClient::Reply{"Sure", NaliaEmotion::sassy}));
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(NaliaAIClientStreamingTest, FallsThroughOn404AndStartsNextTimeWithTheStickyModel) {
    const auto ai = client({"first", "second"});
    server.enqueue(streamPath("first"), geminiError(404, "no such model"));
    server.setDefault(streamPath("second"), FakeHttpResponse::sse(sseEvent("[Happy] Second")));
    EXPECT_EQ(stream(*ai).reply.text, "Second");
    EXPECT_EQ(ai->connectionStatusText(), "Gemini live (second)");

    stream(*ai);
    const QList<FakeHttpRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[2].path(), streamPath("second"));
}

TEST_F(NaliaAIClientStreamingTest, RetriesWithoutAThinkingBudgetOnceAfterA400) {
    const auto ai = client({"fresh-model"});
    server.enqueue(streamPath("fresh-model"), geminiError(400, "thinking not supported"));
    server.enqueue(streamPath("fresh-model"), FakeHttpResponse::sse(sseEvent("[Happy] ok")));
    EXPECT_EQ(stream(*ai).reply.text, "ok");
    const QList<FakeHttpRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_TRUE(requests[0].jsonBody()["generationConfig"].toObject().contains("thinkingConfig"));
    EXPECT_FALSE(requests[1].jsonBody()["generationConfig"].toObject().contains("thinkingConfig"));
    EXPECT_TRUE(GeminiTextService::refusesThinkingBudget("fresh-model"));

    // The one-piece requests for that model leave it out from now on as well.
    server.enqueue(streamPath("fresh-model"), FakeHttpResponse::sse(""));
    server.enqueue(geminiPath("fresh-model"), geminiReply("one piece"));
    EXPECT_EQ(stream(*ai).reply.text, "one piece");
    EXPECT_FALSE(server.requests().last().jsonBody()["generationConfig"].toObject().contains(
        "thinkingConfig"));
}

TEST_F(NaliaAIClientStreamingTest, GivesUpOnAStreamThatFallsSilentForTheIdleTime) {
    const auto ai = client({"stalls", "answers"});
    ai->setStreamIdleTimeout(300ms);
    FakeHttpResponse stalled = FakeHttpResponse::sse({sseEvent("[Happy] Half"), sseEvent(" more")});
    stalled.ending = FakeHttpResponse::Ending::stall;
    stalled.piecesBeforeEnding = 1;
    server.enqueue(streamPath("stalls"), stalled);
    server.enqueue(streamPath("answers"), FakeHttpResponse::sse(sseEvent("[Curious] Whole")));

    QElapsedTimer clock;
    clock.start();
    const Streamed streamed = stream(*ai);
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_GE(clock.elapsed(), 250);
    EXPECT_EQ(streamed.reply, (NaliaAIClient::Reply{"Whole", NaliaEmotion::curious}));
    EXPECT_EQ(streamed.partials, (QStringList{"Half", "Whole"}));
    EXPECT_EQ(ai->stickyModel(), std::optional<QString>("answers"));
}

TEST_F(NaliaAIClientStreamingTest, LetsAStreamThatKeepsDeliveringOutlastTheIdleTime) {
    const auto ai = client({"slow"});
    ai->setStreamIdleTimeout(600ms);
    QList<QByteArray> events;
    for (int i = 0; i < 9; ++i)
        events.append(sseEvent(i == 0 ? "[Happy] " : QString::number(i)));
    // 1.2 s in all, with no gap longer than a quarter of the idle time.
    server.enqueue(streamPath("slow"), FakeHttpResponse::sse(events, 150ms));
    EXPECT_EQ(stream(*ai).reply.text, "12345678");
}

TEST_F(NaliaAIClientStreamingTest, DropsTheTextOfAStreamCutOffMidway) {
    const auto ai = client({"cut", "whole"});
    FakeHttpResponse cut =
        FakeHttpResponse::sse({sseEvent("[Happy] Lost"), sseEvent(" words")}, 50ms);
    cut.ending = FakeHttpResponse::Ending::drop;
    cut.piecesBeforeEnding = 1;
    server.enqueue(streamPath("cut"), cut);
    server.enqueue(streamPath("whole"), FakeHttpResponse::sse(sseEvent("[Happy] Kept")));
    const Streamed streamed = stream(*ai);
    EXPECT_EQ(streamed.reply.text, "Kept");
    EXPECT_EQ(streamed.partials, (QStringList{"Lost", "Kept"}));
}

TEST_F(NaliaAIClientStreamingTest, TreatsAStreamOfOnlyThoughtsAsEmpty) {
    const auto ai = client({"thinker", "talker"});
    server.enqueue(streamPath("thinker"), FakeHttpResponse::sse(sseEvent("hmm", true)));
    server.enqueue(streamPath("talker"), FakeHttpResponse::sse(sseEvent("[Happy] Hello")));
    const Streamed streamed = stream(*ai);
    EXPECT_EQ(streamed.reply.text, "Hello");
    EXPECT_EQ(streamed.partials, QStringList{"Hello"});
}

TEST_F(NaliaAIClientStreamingTest, AsksInOnePieceWhenEveryStreamFailsAndReportsThatWalk) {
    const auto ai = client({"a", "b"});
    server.setDefault(streamPath("a"), geminiError(500, "stream down"));
    server.setDefault(streamPath("b"), FakeHttpResponse::sse("  \n"));
    server.enqueue(geminiPath("a"), geminiError(500, "down"));
    server.enqueue(geminiPath("b"), geminiError(503, "busy"));
    const Streamed streamed = stream(*ai);
    EXPECT_EQ(streamed.reply, NaliaAIClient::errorReply());
    EXPECT_EQ(ai->connectionStatusText(), "AI error: a: HTTP 500 down | b: HTTP 503 busy");
    EXPECT_FALSE(ai->isGenerating());
    EXPECT_FALSE(ai->stickyModel().has_value());
    EXPECT_TRUE(streamed.partials.isEmpty());
}

TEST_F(NaliaAIClientStreamingTest, EveryAttemptCarriesTheContextTheReplyWasAskedWith) {
    const auto ai = client({"a", "b"});
    ai->setExtraSystemContext("Context of this reply.");
    FakeHttpResponse slowFailure = geminiError(500, "stream down");
    slowFailure.delayBeforeHead = 60ms;
    server.enqueue(streamPath("a"), slowFailure);
    server.enqueue(streamPath("b"), geminiError(500, "stream down"));
    server.enqueue(geminiPath("a"), geminiError(500, "down"));
    server.enqueue(geminiPath("b"), geminiReply("[Happy] Hi"));
    // Another message sets the context of its own reply while this one is still being asked.
    QTimer::singleShot(20ms, ai.get(), [&] { ai->setExtraSystemContext("A later message."); });

    EXPECT_EQ(stream(*ai).reply.text, "Hi");
    ASSERT_EQ(server.requests().size(), 4);
    for (const FakeHttpRequest &request : server.requests()) {
        const QJsonObject body = request.jsonBody();
        EXPECT_EQ(body["system_instruction"]["parts"][0]["text"].toString(),
                  NaliaAIClient::systemPrompt("Context of this reply."))
            << request.path().toStdString();
    }
}

TEST_F(NaliaAIClientStreamingTest, HandsAnswersWithoutAGeminiKeyToTheOnePieceRoutes) {
    const auto ai = makeClient({{"provider", "Anthropic Claude"}, {"apiKey", "sk-ant-x"}});
    server.enqueue(
        anthropicPath,
        FakeHttpResponse::json({{"content", QJsonArray{QJsonObject{{"text", "[Happy] yes"}}}}}));
    const Streamed streamed = stream(*ai);
    EXPECT_EQ(streamed.reply, (NaliaAIClient::Reply{"yes", NaliaEmotion::happy}));
    EXPECT_TRUE(streamed.partials.isEmpty());
    EXPECT_EQ(ai->connectionStatusText(), "Live AI (Anthropic Claude)");
}

TEST_F(NaliaAIClientStreamingTest, EndsWithTheErrorReplyWhenTheClientGoesAwayMidStream) {
    auto ai = client({"m"});
    FakeHttpResponse stalled = FakeHttpResponse::sse({sseEvent("[Happy] Half"), sseEvent(" more")});
    stalled.ending = FakeHttpResponse::Ending::stall;
    stalled.piecesBeforeEnding = 1;
    server.enqueue(streamPath("m"), stalled);
    QStringList partials;
    QCoro::Task<NaliaAIClient::Reply> reply = ai->generateReplyStreaming(
        "hi", {}, [&partials](const QString &partial) { partials.append(partial); });
    QTimer::singleShot(300ms, [&ai] { ai.reset(); });
    EXPECT_EQ(TestSupport::await(std::move(reply)), NaliaAIClient::errorReply());
    EXPECT_EQ(partials, QStringList{"Half"});
}
