/*
 * Checks how a chat message becomes a weather report: whether it asks for weather, which place it
 * names, which requests go out and what sentence comes back. Recognition, place and code wording
 * are plain function checks, while the report tests run against local addresses, most often a fake
 * server with canned answers. Those tests set the service addresses before their first report, and
 * several compare the recorded requests as well as the result, so a right answer reached by a
 * wrong request also fails.
 */
#include "automation/NaliaTools.h"
#include "support/FakeHttpServer.h"
#include "support/TestSupport.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <gtest/gtest.h>

using TestSupport::await;

namespace {

FakeHttpResponse jsonText(const QByteArray &body) {
    return FakeHttpResponse::text(body, 200);
}

// Points all three services at the server; the addresses are read once per process.
void useServer(const FakeHttpServer &server) {
    // The report adds /v1/search and /v1/forecast to the first two addresses itself, while the IP
    // look-up address is already the whole path.
    qputenv("NALIA_GEOCODING_URL", server.url().toUtf8());
    qputenv("NALIA_FORECAST_URL", server.url().toUtf8());
    qputenv("NALIA_GEOIP_URL", server.url(QStringLiteral("/geoip/")).toUtf8());
}

// Targets keep path and query; `from` skips requests made by earlier reports of the same test.
QStringList targets(const FakeHttpServer &server, qsizetype from = 0) {
    QStringList list;
    for (const FakeHttpRequest &request : server.requests().mid(from))
        list.append(QString::fromUtf8(request.target));
    return list;
}

// Index 0 of each daily list is today, index 1 tomorrow. The word "rain" for the sky comes from
// the current code 61; the daily codes do not show in the report.
const QByteArray fullForecast = R"({
  "current": {"temperature_2m": 18.4, "apparent_temperature": 17, "relative_humidity_2m": 62,
              "weather_code": 61, "wind_speed_10m": 11.2},
  "daily": {"temperature_2m_max": [21.5, 19], "temperature_2m_min": [12.1, 10.4],
            "precipitation_probability_max": [80, 35], "weather_code": [61, 3]}
})";

const QString forecastTail = QStringLiteral(
    "&current=temperature_2m,apparent_temperature,relative_humidity_2m,weather_code,"
    "wind_speed_10m&daily=temperature_2m_max,temperature_2m_min,precipitation_probability_max,"
    "weather_code&timezone=auto&forecast_days=2");

} // namespace

TEST(Weather, RecognisesWeatherQuestions) {
    // Case does not matter, and some words need the right company: "rain" counts with tomorrow but
    // not with "check", "temperature" with outside but not with an oven.
    for (const char *yes : {"Will it rain tomorrow?", "What's the FORECAST", "how cold is it",
                            "Is it raining in Oslo", "temperature outside please"})
        EXPECT_TRUE(NaliaTools::wantsWeather(QString::fromUtf8(yes))) << yes;
    for (const char *no : {"whether or not", "rain check", "temperature of the oven"})
        EXPECT_FALSE(NaliaTools::wantsWeather(QString::fromUtf8(no))) << no;
}

TEST(Weather, FindsThePlaceInTheMessage) {
    // Words of time such as "right now" are cut off the end, while case, full stops and
    // apostrophes in the name stay. A message with no usable name gives nullopt. The last case
    // pins the length limit: the name ends after 41 characters, in the middle of the word.
    const std::vector<std::pair<QString, std::optional<QString>>> cases = {
        {"What's the weather in Paris right now?", "Paris"},
        {"weather for New York tomorrow", "New York"},
        {"forecast at st. john's this week", "st. john's"},
        {"weather for my area", std::nullopt},
        {"weather in the", std::nullopt},
        {"weather here", std::nullopt},
        {"weather", std::nullopt},
        {"weather in Llanfairpwllgwyngyllgogerychwyrndrobwllllantysiliogogogoch",
         "Llanfairpwllgwyngyllgogerychwyrndrobwllll"},
    };
    for (const auto &[text, place] : cases)
        EXPECT_EQ(NaliaTools::weatherPlace(text), place) << text.toStdString();
}

TEST(Weather, CityQueryGeocodesAndAsksTheExactForecast) {
    FakeHttpServer server;
    useServer(server);
    server.setDefault(
        "/v1/search",
        jsonText(
            R"({"results":[{"latitude":48.85341,"longitude":2,"name":"Paris","country":"France"}]})"));
    server.setDefault("/v1/forecast", jsonText(fullForecast));

    const auto report =
        await(NaliaTools::weatherReport(QStringLiteral("weather in Paris right now")));
    ASSERT_TRUE(report);
    EXPECT_EQ(*report, QString("Live weather for Paris, France: now 18.4°C (feels 17°C), rain, "
                               "humidity 62%, wind 11.2 km/h. Today high 21.5°C / low 12.1°C, rain "
                               "chance 80%. Tomorrow high 19°C / low 10.4°C, rain chance 35%."));
    // Geocoding comes first because the forecast needs its coordinates. The longitude 2 goes out
    // as 2.0, unlike whole numbers in the report, where 17 stays 17.
    EXPECT_EQ(targets(server),
              (QStringList{"/v1/search?name=Paris&count=1",
                           "/v1/forecast?latitude=48.85341&longitude=2.0" + forecastTail}));
}

TEST(Weather, UnknownPlaceFallsBackToTheConnectionsPlace) {
    FakeHttpServer server;
    useServer(server);
    // Valid JSON without results means an unknown place and moves on to the IP look-up; a body
    // that is not JSON ends the report instead, as FailuresGiveNothing shows.
    server.setDefault("/v1/search", jsonText(R"({"generationtime_ms":0.5})"));
    server.setDefault(
        "/geoip/",
        jsonText(R"({"city":"Lyon","country":"France","latitude":45.75,"longitude":4.85})"));
    // Each missing number becomes a question mark and a missing code reads as mixed conditions, so
    // a partial forecast still makes a report.
    server.setDefault("/v1/forecast", jsonText(R"({"current":{"temperature_2m":9}})"));

    const auto report = await(NaliaTools::weatherReport(QStringLiteral("weather in Qwxzville")));
    ASSERT_TRUE(report);
    EXPECT_EQ(*report, QString("Live weather for Lyon, France: now 9°C (feels ?°C), mixed "
                               "conditions, humidity ?%, wind ? km/h. Today high ?°C / low ?°C, "
                               "rain chance ?%. Tomorrow high ?°C / low ?°C, rain chance ?%."));
    EXPECT_EQ(targets(server).value(0), QString("/v1/search?name=Qwxzville&count=1"));
    EXPECT_EQ(targets(server).value(1), QString("/geoip/"));
}

TEST(Weather, PlaceWithoutNameOrCountryLeavesTheLabelEmpty) {
    FakeHttpServer server;
    useServer(server);
    server.setDefault("/geoip/", jsonText(R"({"latitude":-33.9,"longitude":151.2,"city":null})"));
    // A null temperature counts as missing, while code 0 is a real value and must not be taken for
    // an absent one.
    server.setDefault(
        "/v1/forecast",
        jsonText(R"({"current":{"temperature_2m":null,"weather_code":0},"daily":{}})"));
    const auto report = await(NaliaTools::weatherReport(QStringLiteral("how hot is it")));
    ASSERT_TRUE(report);
    EXPECT_TRUE(
        report->startsWith(QStringLiteral("Live weather for : now ?°C (feels ?°C), clear sky")))
        << report->toStdString();
}

TEST(Weather, FailuresGiveNothing) {
    FakeHttpServer server;
    useServer(server);
    server.setDefault("/geoip/", jsonText(R"({"city":"Lyon"})")); // no coordinates

    EXPECT_EQ(await(NaliaTools::weatherReport(QStringLiteral("weather here"))), std::nullopt);
    // No forecast route: a 404.
    server.setDefault("/geoip/", jsonText(R"({"latitude":1.5,"longitude":-2})"));
    EXPECT_EQ(await(NaliaTools::weatherReport(QStringLiteral("weather here"))), std::nullopt);
    // Shows that this report got as far as the forecast and failed there, not at the look-up.
    EXPECT_EQ(targets(server).last(), "/v1/forecast?latitude=1.5&longitude=-2.0" + forecastTail);
    // A geocoding answer that is not JSON ends the report; the IP service is not asked.
    server.setDefault("/v1/search", jsonText("<html>busy</html>"));
    const qsizetype asked = server.requests().size();
    EXPECT_EQ(await(NaliaTools::weatherReport(QStringLiteral("weather in Rome"))), std::nullopt);
    EXPECT_EQ(targets(server, asked), QStringList{"/v1/search?name=Rome&count=1"});
}

TEST(Weather, NoNetworkGivesNothing) {
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    // The port has to be read before close(), after which serverPort() gives 0.
    const QByteArray base = "http://127.0.0.1:" + QByteArray::number(closed.serverPort());
    closed.close(); // nothing listens there any more: connections are refused
    qputenv("NALIA_GEOCODING_URL", base);
    qputenv("NALIA_GEOIP_URL", base);
    EXPECT_EQ(await(NaliaTools::weatherReport(QStringLiteral("weather in Rome"))), std::nullopt);
}

TEST(Weather, SilentServiceTimesOut) {
    FakeHttpServer server;
    FakeHttpResponse silent = jsonText("{}");
    // Far longer than the upper limit below, so an end within that limit comes from the report's
    // own timeout and not from a late answer.
    silent.delayBeforeHead = std::chrono::minutes(1);
    server.setDefault(QStringLiteral("/geoip/"), silent);
    useServer(server);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(await(NaliaTools::weatherReport(QStringLiteral("weather here"))), std::nullopt);
    // The lower limit rules out a report that failed at once for another reason.
    EXPECT_GE(clock.elapsed(), 7500);
    EXPECT_LT(clock.elapsed(), 15000);
    EXPECT_EQ(targets(server), QStringList{"/geoip/"});
}

TEST(Weather, WordsForWeatherCodes) {
    // Codes share wordings, as 51 and 57 do, and codes outside the known groups, here 4 and -1,
    // get the same words as a forecast without a code.
    const std::vector<std::pair<int, const char *>> cases = {
        {0, "clear sky"},
        {2, "partly cloudy"},
        {3, "overcast"},
        {48, "foggy"},
        {51, "drizzle"},
        {57, "drizzle"},
        {67, "rain"},
        {71, "snow"},
        {82, "rain showers"},
        {86, "snow showers"},
        {95, "thunderstorms"},
        {99, "thunderstorms"},
        {4, "mixed conditions"},
        {-1, "mixed conditions"},
    };
    for (const auto &[code, words] : cases)
        EXPECT_EQ(NaliaTools::describe(code), QString(words)) << code;
}
