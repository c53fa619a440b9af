#include "ai/RawJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

struct RawCase {
    const char *name;
    QByteArray json;
    QList<RawJson::Step> path;
    std::optional<QByteArray> expected;

    friend void PrintTo(const RawCase &c, std::ostream *os) { *os << c.name; }
};

const RawCase rawCases[] = {
    {"whole document", " [1, 2] ", {}, "[1, 2]"},
    {"member kept as written",
     R"({"a": {"x" : 1.50e0 , "y":"\u00e9"}, "b": 2})",
     {QStringLiteral("a")},
     R"({"x" : 1.50e0 , "y":"\u00e9"})"},
    {"element inside nested arrays",
     R"({"c":[[1],[2, {"d":true}]]})",
     {QStringLiteral("c"), 1, 1},
     R"({"d":true})"},
    {"brackets and quotes inside strings do not count",
     R"({"s":"]}\"{[", "t":["x]", "y"]})",
     {QStringLiteral("t"), 1},
     R"("y")"},
    {"escaped member name", R"({"p\u0061rts":[{}]})", {QStringLiteral("parts")}, "[{}]"},
    {"number at the end of an object", R"({"n":-12.5})", {QStringLiteral("n")}, "-12.5"},
    {"missing member", R"({"a":1})", {QStringLiteral("b")}, std::nullopt},
    {"index past the end", "[1,2]", {2}, std::nullopt},
    {"member of an array", "[1]", {QStringLiteral("a")}, std::nullopt},
    {"index into an object", R"({"a":1})", {0}, std::nullopt},
    {"empty containers", R"({"a":{},"b":[]})", {QStringLiteral("b")}, "[]"},
};

class RawJsonTest : public ::testing::TestWithParam<RawCase> {};

} // namespace

TEST_P(RawJsonTest, FindsTheValueAsWritten) {
    const RawCase &c = GetParam();
    ASSERT_FALSE(QJsonDocument::fromJson(c.json).isNull()) << "the case must be valid JSON";
    EXPECT_EQ(RawJson::valueAt(c.json, c.path), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RawJsonTest, ::testing::ValuesIn(rawCases), [](const auto &info) {
    std::string name = info.param.name;
    std::replace_if(
        name.begin(), name.end(),
        [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
});

TEST(RawJsonDuplicates, TakesTheMemberQtReads) {
    const QByteArray json = R"({"a":1,"a":{"b":2}})";
    const QJsonValue qtReads = QJsonDocument::fromJson(json).object().value("a");
    const std::optional<QByteArray> raw = RawJson::valueAt(json, {QStringLiteral("a")});
    ASSERT_TRUE(raw);
    EXPECT_EQ(QJsonDocument::fromJson("[" + *raw + "]").array().first(), qtReads);
}

TEST(RawJsonTruncated, StopsWhereTheTextEnds) {
    // A stream cut off anywhere: a value is found whole inside the text, or not at all.
    const QByteArray json = R"({"a" : {"b":[1,"x"]}, "c":2})";
    const QList<RawJson::Step> paths[] = {{QStringLiteral("a")},
                                          {QStringLiteral("a"), QStringLiteral("b"), 1},
                                          {QStringLiteral("c")}};
    for (qsizetype length = 0; length <= json.size(); ++length) {
        const QByteArray cut = json.left(length);
        for (const QList<RawJson::Step> &path : paths) {
            const std::optional<QByteArray> raw = RawJson::valueAt(cut, path);
            if (raw) {
                EXPECT_FALSE(raw->isEmpty()) << cut.constData();
                EXPECT_TRUE(json.contains(*raw)) << cut.constData();
            }
        }
    }
    EXPECT_EQ(RawJson::valueAt(R"({"a)", {QStringLiteral("a")}), std::nullopt);
    EXPECT_EQ(RawJson::valueAt(R"({"a" :)", {QStringLiteral("a")}), std::nullopt);
}
