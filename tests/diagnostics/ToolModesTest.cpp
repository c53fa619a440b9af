/*
 * Tests two command-line modes: one runs a named desktop action, the other lets Gemini plan
 * actions for a sentence and turns to an offline matcher when Gemini cannot. Each run writes a
 * report into the test home, which is compared word for word, and where the volume should change
 * the sink is asked as well. The Gemini tests set up the fake server and the configuration before
 * the run, because the child takes both from its inherited environment.
 */
#include "NaliaProcess.h"
#include "support/DesktopFixtures.h"
#include "support/FakeHttpServer.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using TestSupport::await;

namespace {

const QString googleKey = QStringLiteral("AIzaSyTEST-tool-mode-0001");

QString reportPath() {
    return TestSupport::homeDir() + "/report.txt";
}

QString report() {
    return QString::fromUtf8(TestSupport::readFile(reportPath()));
}

// The program's configuration: Gemini with a key, its address on the fake server.
void configureGemini(const FakeHttpServer &server, const QString &key) {
    const QString path = TestSupport::homeDir() + "/nalia_config.json";
    // With no fallback models "m" is the only one to ask, so a refusal by it ends the planning and
    // the ERR line names it alone.
    TestSupport::writeFile(path, QJsonDocument(QJsonObject{{"provider", "Google Gemini"},
                                                           {"apiKey", key},
                                                           {"modelName", "m"},
                                                           {"fallbackModels", QJsonArray{}}})
                                     .toJson());
    // The child inherits these. They outlast the test, so every test that talks to the server sets
    // them anew for its own address.
    qputenv("NALIA_CONFIG", path.toUtf8());
    qputenv("NALIA_GEMINI_BASE_URL", server.url("/v1beta").toUtf8());
}

// A Gemini answer that asks for a function to be called, in the place where a text part would
// otherwise stand.
FakeHttpResponse calling(const QJsonObject &functionCall) {
    const QJsonObject part{{"functionCall", functionCall}};
    return FakeHttpResponse::json(
        {{"candidates",
          QJsonArray{QJsonObject{{"content", QJsonObject{{"parts", QJsonArray{part}}}}}}}});
}

} // namespace

TEST(MacActionMode, SetsTheSystemVolumeAndReportsIt) {
    const NaliaRun run =
        await(runNalia({"--macaction", reportPath(), "system_set_volume", R"({"level":37})"}));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(report(), "system_set_volume ok=true denied=-\nSystem volume set to 37%.\n");
    // The report shows only what the program claims; the sink shows that the volume really
    // changed.
    EXPECT_EQ(DesktopFixtures::sinkVolume(), 37);
}

TEST(MacActionMode, AnUnknownToolWithArgumentsThatAreNoRecordFails) {
    // "[1]" is valid JSON but an array, not an object. The report still names the unknown tool,
    // and since the exit code is 0 the failure shows only as ok=false.
    const NaliaRun run = await(runNalia({"--macaction", reportPath(), "no_such_tool", "[1]"}));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(report(), "no_such_tool ok=false denied=-\nUnknown tool no_such_tool.\n");
}

TEST(ToolTestMode, ReportsTheActionsGeminiPlanned) {
    FakeHttpServer server;
    configureGemini(server, googleKey);
    // The first round plans the volume change. The program then asks again, and the text "NONE" in
    // the second reply ends the planning, which makes the two requests counted below.
    server.enqueue("/v1beta/models/m:generateContent",
                   calling({{"name", "system_set_volume"}, {"args", QJsonObject{{"level", 42}}}}));
    server.enqueue(
        "/v1beta/models/m:generateContent",
        FakeHttpResponse::json(
            {{"candidates", QJsonArray{QJsonObject{
                                {"content", QJsonObject{{"parts", QJsonArray{QJsonObject{
                                                                      {"text", "NONE"}}}}}}}}}}));

    const NaliaRun run = await(runNalia({"--tooltest", reportPath(), "set the volume to 42"}));

    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(report(), "REQUEST: set the volume to 42\nRESULTS:\nTool result "
                        "(system_set_volume): System volume set to 42%.\nDENIED: []\nERR: \n");
    EXPECT_EQ(DesktopFixtures::sinkVolume(), 42);
    EXPECT_EQ(server.requests().size(), 2);
}

TEST(ToolTestMode, RecordsWhyGeminiCouldNotPlan) {
    FakeHttpServer server;
    configureGemini(server, googleKey);
    // A default reply, not a queued one, so the refusal holds however often the program asks.
    server.setDefault("/v1beta/models/m:generateContent",
                      FakeHttpResponse::text(R"({"error":{"code":503}})", 503));
    const NaliaRun run = await(runNalia({"--tooltest", reportPath(), "how are you"}));
    // The body of the refusal goes into the ERR line as it came. The sentence matches no offline
    // action either, so no result follows the notice.
    EXPECT_EQ(report(), "REQUEST: how are you\nRESULTS:\n(Gemini unavailable → offline "
                        "matcher)\nDENIED: []\nERR: m: HTTP 503 {\"error\":{\"code\":503}}\n");
}

TEST(ToolTestMode, WhenGeminiCannotPlanTheOfflineMatcherActs) {
    FakeHttpServer server;
    configureGemini(server, googleKey);
    server.setDefault("/v1beta/models/m:generateContent", FakeHttpResponse::text("busy", 503));
    const NaliaRun run = await(runNalia({"--tooltest", reportPath(), "set the volume to 25"}));
    // The wording tells who acted: the matcher's result has no tool name in brackets and reads
    // "Set system volume to 25%", while a planned call reads "System volume set to".
    EXPECT_EQ(report(), "REQUEST: set the volume to 25\nRESULTS:\n(Gemini unavailable → offline "
                        "matcher)\nTool result: Set system volume to 25%.\nDENIED: []\n"
                        "ERR: m: HTTP 503 busy\n");
    EXPECT_EQ(DesktopFixtures::sinkVolume(), 25);
}

TEST(ToolTestMode, WithoutAKeyNoRoundRuns) {
    FakeHttpServer server;
    configureGemini(server, "");
    // Other suites may leave a key in the shared keyring; this program must not find one.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
    // The bus address above stays changed for the rest of this process, so a test that needs the
    // session bus must not come after this one.
    const NaliaRun run = await(runNalia({"--tooltest", reportPath(), "how are you"}));
    // Unlike after a refusal, ERR is empty: no model was asked, so there is no error to record.
    EXPECT_EQ(report(), "REQUEST: how are you\nRESULTS:\n(Gemini unavailable → offline "
                        "matcher)\nDENIED: []\nERR: \n");
    EXPECT_TRUE(server.requests().isEmpty());
}
