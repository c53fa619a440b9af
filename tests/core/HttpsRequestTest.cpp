/*
 * Sends real requests to a fake local server and checks the answer each one ends with. The answer
 * keeps apart three outcomes: a response that arrived, whatever its status; a failure below HTTP,
 * such as a dropped connection or a timeout; and a cancellation. Bodies are either gathered in the
 * answer or handed to a callback in pieces. await() runs the event loop until the request is done,
 * which lets the timers set beforehand fire in the meantime.
 */
#include "core/HttpsRequest.h"
#include "support/FakeHttpServer.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"

#include <QCoroTimer>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <gtest/gtest.h>
#include <thread>

using namespace std::chrono_literals;
using TestSupport::await;

namespace {

const QString key = QStringLiteral("AIzaSyTEST-https-request-0001");

} // namespace

TEST(HttpsRequest, TellsAnAnswerFromAFailureBelowHttp) {
    const struct {
        const char *name;
        FakeHttpResponse response;
        // True for a complete response even with an error status: the 404 row arrives, while the
        // cut-off row doesn't despite its status of 200.
        bool arrived;
        int status;
        QByteArray body;
        // Left empty where the wording isn't checked.
        QString failure;
    } cases[] = {
        {"success", FakeHttpResponse::text("fine", 200), true, 200, "fine", {}},
        {"error status keeps its body",
         FakeHttpResponse::text("no such model", 404),
         true,
         404,
         "no such model",
         {}},
        {"cut off",
         [] {
             FakeHttpResponse r = FakeHttpResponse::sse(QList<QByteArray>{"part", "rest"});
             r.ending = FakeHttpResponse::Ending::drop;
             // The connection drops after "part", so "rest" is never sent and the answer keeps
             // just the first piece.
             r.piecesBeforeEnding = 1;
             return r;
         }(),
         false,
         200,
         "part",
         {}},
        {"gone quiet",
         [] {
             FakeHttpResponse r = FakeHttpResponse::text("never", 200);
             r.ending = FakeHttpResponse::Ending::stall;
             return r;
         }(),
         false,
         200,
         {},
         "The request timed out."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new server for each row keeps the request count below at one.
        FakeHttpServer server;
        server.enqueue("/x", c.response);
        // The 300ms limit is what ends the stalled row; a timeout counts as a failure, not as a
        // cancellation.
        const HttpsAnswer answer = await(HttpsRequest::postJson(QUrl(server.url("/x")), "{}", 300ms)
                                             .withKey("X-goog-api-key", key)
                                             .send());
        EXPECT_EQ(answer.arrived(), c.arrived);
        EXPECT_EQ(answer.status, c.status);
        EXPECT_EQ(answer.body, c.body);
        if (!c.failure.isEmpty()) {
            EXPECT_EQ(answer.failure, c.failure);
        }
        EXPECT_FALSE(answer.cancelled);
        ASSERT_EQ(server.requests().size(), 1);
        EXPECT_EQ(server.requests()[0].header("x-goog-api-key"), key.toUtf8());
        EXPECT_EQ(server.requests()[0].header("content-type"), "application/json");
    }
}

TEST(HttpsRequest, HandsASuccessfulBodyOverPieceByPieceAndKeepsAnErrorBodyWhole) {
    FakeHttpServer server;
    // The 30ms pause between pieces gives them a chance to arrive separately.
    server.enqueue("/ok", FakeHttpResponse::sse(QList<QByteArray>{"one ", "two ", "three"}, 30ms));
    server.enqueue("/bad", FakeHttpResponse::text("quota exceeded", 429));

    QList<QByteArray> pieces;
    QNetworkAccessManager network;
    const auto collect = [&pieces](const QByteArray &piece) { pieces.append(piece); };
    const HttpsAnswer ok =
        await(HttpsRequest::get(QUrl(server.url("/ok")), 2s).send(network, collect));
    EXPECT_TRUE(ok.succeeded());
    // A successful body goes to the callback alone, so the answer holds none of it.
    EXPECT_TRUE(ok.body.isEmpty());
    // The network may join neighbouring pieces, so the exact number isn't fixed; only their order
    // and content are.
    EXPECT_GT(pieces.size(), 1);
    EXPECT_EQ(pieces.join(), "one two three");

    pieces.clear();
    const HttpsAnswer bad =
        await(HttpsRequest::get(QUrl(server.url("/bad")), 2s).send(network, collect));
    EXPECT_EQ(bad.status, 429);
    EXPECT_EQ(bad.body, "quota exceeded");
    // An error body must not reach the callback, or its text would be taken for part of a reply.
    EXPECT_TRUE(pieces.isEmpty());
}

TEST(HttpsRequest, AStopFromAnyThreadEndsTheRequestAtOnce) {
    FakeHttpServer server;
    FakeHttpResponse stalled = FakeHttpResponse::text("never", 200);
    stalled.ending = FakeHttpResponse::Ending::stall;
    server.setDefault("/slow", stalled);

    std::stop_source early;
    // Stopped before sending, so the request must end without reaching the server.
    early.request_stop();
    const HttpsAnswer notSent = await(
        HttpsRequest::get(QUrl(server.url("/slow")), 30s).stoppedBy(early.get_token()).send());
    EXPECT_TRUE(notSent.cancelled);
    EXPECT_TRUE(server.requests().isEmpty());

    std::stop_source stop;
    std::thread stopper;
    // The timer fires inside await() below, once the request is under way, and the stop then comes
    // from a second thread rather than the one running the request.
    QTimer::singleShot(100ms, [&] { stopper = std::thread([&stop] { stop.request_stop(); }); });
    QElapsedTimer clock;
    clock.start();
    const HttpsAnswer stopped =
        await(HttpsRequest::get(QUrl(server.url("/slow")), 30s).stoppedBy(stop.get_token()).send());
    // A std::thread that is still joinable when destroyed ends the program, so it is joined before
    // the checks.
    stopper.join();
    // Well under the request's own 30s limit, which shows that the stop ended it and not the
    // timeout.
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_EQ(stopped.failure, "The request was cancelled.");
}

TEST(HttpsRequest, EndsAsCancelledWhenItsNetworkManagerGoesAway) {
    FakeHttpServer server;
    FakeHttpResponse stalled = FakeHttpResponse::text("never", 200);
    stalled.ending = FakeHttpResponse::Ending::stall;
    server.setDefault("/slow", stalled);

    auto network = std::make_unique<QNetworkAccessManager>();
    // Destroys the manager while the request that uses it is still waiting; await() must return
    // all the same.
    QTimer::singleShot(100ms, [&network] { network.reset(); });
    const HttpsAnswer answer =
        await(HttpsRequest::get(QUrl(server.url("/slow")), 30s).send(*network));
    EXPECT_TRUE(answer.cancelled);
    EXPECT_FALSE(answer.arrived());
}
