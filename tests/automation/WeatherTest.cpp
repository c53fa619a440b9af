#include "automation/WeatherReports.h"
#include "support/TestSupport.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

using TestSupport::await;

namespace {

// A minimal loopback HTTP server: answers each GET with the JSON body registered for the
// longest matching path prefix (404 with "{}" otherwise), or never answers when silent, and
// records every request target.
class WeatherServer : public QObject {
public:
    explicit WeatherServer(bool silent = false)
        : m_silent(silent) {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, &WeatherServer::accept);
    }

    QString base() const {
        return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
    }
    void route(const QString &prefix, const QByteArray &body) { m_routes[prefix] = body; }

    QStringList requests;

private:
    void accept() {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    void answer(QTcpSocket *socket) {
        m_pending[socket] += socket->readAll();
        if (!m_pending[socket].contains("\r\n\r\n"))
            return;
        const QString target = QString::fromUtf8(m_pending.take(socket).split(' ').value(1));
        requests.append(target);
        if (m_silent)
            return;
        QString best;
        for (auto it = m_routes.cbegin(); it != m_routes.cend(); ++it) {
            if (target.startsWith(it.key()) && it.key().size() > best.size())
                best = it.key();
        }
        const QByteArray body = best.isEmpty() ? QByteArray("{}") : m_routes.value(best);
        const QByteArray status = best.isEmpty() ? "404 Not Found" : "200 OK";
        socket->write("HTTP/1.1 " + status +
                      "\r\nContent-Type: application/json\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    bool m_silent;
    QHash<QString, QByteArray> m_routes;
    QHash<QTcpSocket *, QByteArray> m_pending;
};

// Points all three services at the server; the addresses are read once per process.
void useServer(const WeatherServer &server) {
    qputenv("NALIA_GEOCODING_URL", server.base().toUtf8());
    qputenv("NALIA_FORECAST_URL", server.base().toUtf8());
    qputenv("NALIA_GEOIP_URL", (server.base() + QStringLiteral("/geoip/")).toUtf8());
}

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
    for (const char *yes : {"Will it rain tomorrow?", "What's the FORECAST", "how cold is it",
                            "Is it raining in Oslo", "temperature outside please"})
        EXPECT_TRUE(NaliaTools::wantsWeather(QString::fromUtf8(yes))) << yes;
    for (const char *no : {"whether or not", "rain check", "temperature of the oven"})
        EXPECT_FALSE(NaliaTools::wantsWeather(QString::fromUtf8(no))) << no;
}

TEST(Weather, FindsThePlaceInTheMessage) {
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
    WeatherServer server;
    useServer(server);
    server.route(
        "/v1/search",
        R"({"results":[{"latitude":48.85341,"longitude":2,"name":"Paris","country":"France"}]})");
    server.route("/v1/forecast", fullForecast);

    const auto report =
        await(NaliaTools::weatherReport(QStringLiteral("weather in Paris right now")));
    ASSERT_TRUE(report);
    EXPECT_EQ(*report, QString("Live weather for Paris, France: now 18.4°C (feels 17°C), rain, "
                               "humidity 62%, wind 11.2 km/h. Today high 21.5°C / low 12.1°C, rain "
                               "chance 80%. Tomorrow high 19°C / low 10.4°C, rain chance 35%."));
    EXPECT_EQ(server.requests,
              (QStringList{"/v1/search?name=Paris&count=1",
                           "/v1/forecast?latitude=48.85341&longitude=2.0" + forecastTail}));
}

TEST(Weather, UnknownPlaceFallsBackToTheConnectionsPlace) {
    WeatherServer server;
    useServer(server);
    server.route("/v1/search", R"({"generationtime_ms":0.5})");
    server.route("/geoip/",
                 R"({"city":"Lyon","country":"France","latitude":45.75,"longitude":4.85})");
    server.route("/v1/forecast", R"({"current":{"temperature_2m":9}})");

    const auto report = await(NaliaTools::weatherReport(QStringLiteral("weather in Qwxzville")));
    ASSERT_TRUE(report);
    EXPECT_EQ(*report, QString("Live weather for Lyon, France: now 9°C (feels ?°C), mixed "
                               "conditions, humidity ?%, wind ? km/h. Today high ?°C / low ?°C, "
                               "rain chance ?%. Tomorrow high ?°C / low ?°C, rain chance ?%."));
    EXPECT_EQ(server.requests.value(0), QString("/v1/search?name=Qwxzville&count=1"));
    EXPECT_EQ(server.requests.value(1), QString("/geoip/"));
}

TEST(Weather, PlaceWithoutNameOrCountryLeavesTheLabelEmpty) {
    WeatherServer server;
    useServer(server);
    server.route("/geoip/", R"({"latitude":-33.9,"longitude":151.2,"city":null})");
    server.route("/v1/forecast",
                 R"({"current":{"temperature_2m":null,"weather_code":0},"daily":{}})");
    const auto report = await(NaliaTools::weatherReport(QStringLiteral("how hot is it")));
    ASSERT_TRUE(report);
    EXPECT_TRUE(
        report->startsWith(QStringLiteral("Live weather for : now ?°C (feels ?°C), clear sky")))
        << report->toStdString();
}

TEST(Weather, FailuresGiveNothing) {
    WeatherServer server;
    useServer(server);
    server.route("/geoip/", R"({"city":"Lyon"})"); // no coordinates

    EXPECT_EQ(await(NaliaTools::weatherReport(QStringLiteral("weather here"))), std::nullopt);
    // No forecast route: a 404 whose JSON body has no "current".
    server.route("/geoip/", R"({"latitude":1.5,"longitude":-2})");
    EXPECT_EQ(await(NaliaTools::weatherReport(QStringLiteral("weather here"))), std::nullopt);
    EXPECT_EQ(server.requests.last(), "/v1/forecast?latitude=1.5&longitude=-2.0" + forecastTail);
    // A geocoding answer that is not JSON ends the report; the IP service is not asked.
    server.route("/v1/search", "<html>busy</html>");
    server.requests.clear();
    EXPECT_EQ(await(NaliaTools::weatherReport(QStringLiteral("weather in Rome"))), std::nullopt);
    EXPECT_EQ(server.requests, QStringList{"/v1/search?name=Rome&count=1"});
}

TEST(Weather, NoNetworkGivesNothing) {
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    const QByteArray base = "http://127.0.0.1:" + QByteArray::number(closed.serverPort());
    closed.close(); // nothing listens there any more: connections are refused
    qputenv("NALIA_GEOCODING_URL", base);
    qputenv("NALIA_GEOIP_URL", base);
    EXPECT_EQ(await(NaliaTools::weatherReport(QStringLiteral("weather in Rome"))), std::nullopt);
}

TEST(Weather, SilentServiceTimesOut) {
    WeatherServer server(true);
    useServer(server);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(await(NaliaTools::weatherReport(QStringLiteral("weather here"))), std::nullopt);
    EXPECT_GE(clock.elapsed(), 7500);
    EXPECT_LT(clock.elapsed(), 15000);
    EXPECT_EQ(server.requests, QStringList{"/geoip/"});
}

TEST(Weather, WordsForWeatherCodes) {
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
