/*
 * Runs the program itself with --featuretest and judges it by its output lines and exit code. The
 * weather addresses reach it through environment variables, so they must be set before the launch.
 * One case answers from a fake server, the other points at a closed port to show what a failed
 * check does to the report.
 */
#include "NaliaProcess.h"
#include "support/FakeHttpServer.h"
#include "support/TestSupport.h"

#include <QTcpServer>
#include <gtest/gtest.h>

using TestSupport::await;

namespace {

// Search and forecast get the bare base, because the program adds paths such as /v1/search itself.
// The variables stay set in the test process, so each case sets them anew.
void pointWeatherAt(const QString &base) {
    qputenv("NALIA_GEOCODING_URL", base.toUtf8());
    qputenv("NALIA_FORECAST_URL", base.toUtf8());
    qputenv("NALIA_GEOIP_URL", (base + "/geoip/").toUtf8());
}

// An address on this machine where nothing listens.
QString closedAddress() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    // The port is read before closing, since a server that no longer listens reports port 0.
    const QString address = QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort());
    probe.close();
    return address;
}

// Empty parts are skipped, so the line end after the last line does not count as an eighth line.
QStringList lines(const QByteArray &out) {
    return QString::fromUtf8(out).split('\n', Qt::SkipEmptyParts);
}

} // namespace

TEST(FeatureTestMode, ReportsTheLiveWeatherFromTheWeatherServices) {
    FakeHttpServer server;
    pointWeatherAt(server.url());
    server.setDefault("/v1/search",
                      FakeHttpResponse::text(R"({"results":[{"latitude":19.07,"longitude":72.88,
                          "name":"Mumbai","country":"India"}]})",
                                             200));
    server.setDefault(
        "/v1/forecast",
        FakeHttpResponse::text(R"({"current":{"temperature_2m":31,"weather_code":0}})", 200));

    const NaliaRun run = await(runNalia({"--featuretest"}));

    const QStringList report = lines(run.out);
    ASSERT_FALSE(report.isEmpty()) << run.err.toStdString();
    // Stops here on a wrong count, so that the comparison below works on a complete report.
    ASSERT_EQ(report.size(), 7) << run.out.toStdString();
    EXPECT_EQ(report.mid(0, 6),
              (QStringList{"REMINDER OK set a timer for 5 minutes -> 300s 'Timer'",
                           "REMINDER OK remind me in 20 minutes to stretch -> 1200s 'Stretch'",
                           "REMINDER OK remind me to call mom in 1 hour -> 3600s 'Call mom'",
                           "NOTE PARSE OK title='Ship Liquid Glass UI by tonight' body='Ship "
                           "Liquid Glass UI by tonight'",
                           "MUSIC PARSE OK query='chill lo-fi music'",
                           "MEMORY TAG [\"User's name is Jarek\"] clean='[Happy] Nice to meet "
                           "you!'"}));
    EXPECT_TRUE(report.last().startsWith("WEATHER OK Live weather for Mumbai, India: now 31°C"))
        << report.last().toStdString();
    // The canned reply names Mumbai whatever was asked, so only the query shows which city the
    // program looked up.
    EXPECT_EQ(server.requestsTo("/v1/search").first().query(), "name=Mumbai&count=1");
    EXPECT_EQ(run.exitCode, 0);
}

TEST(FeatureTestMode, FailsTheWeatherCheckCleanlyWithoutTheServices) {
    pointWeatherAt(closedAddress());
    const NaliaRun run = await(runNalia({"--featuretest"}));
    const QStringList report = lines(run.out);
    // A failed weather check still leaves seven lines; it changes the last one and turns the exit
    // code from 0 to 1.
    EXPECT_EQ(report.size(), 7) << run.out.toStdString();
    EXPECT_EQ(report.last(), "WEATHER FAIL");
    EXPECT_EQ(run.exitCode, 1);
}
