/*
 * Checks how ToolArguments reads loosely typed JSON values through three readers: s for text, i
 * for a whole number with a fallback, and clamped for a number forced into a range. They differ in
 * how they treat bad input: s gives text in every case here, i returns the caller's default, and
 * clamped returns nothing.
 */
#include "automation/ToolArguments.h"
#include "support/QtPrinters.h"

#include <QJsonDocument>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

namespace {

// Text that is not valid JSON gives an empty object in Qt, so every key would then read as
// missing.
ToolArguments parsed(const char *json) {
    return ToolArguments(QJsonDocument::fromJson(json).object());
}

} // namespace

TEST(ToolArguments, TextReader) {
    const ToolArguments args = parsed(
        R"({"padded": " \n Tea time \t\n", "number": 75, "fraction": 33.9, "yes": true,
            "nothing": null, "list": [1, "a"], "empty": ""})");
    // Text is trimmed at both ends, other values are written as JSON would write them, and null
    // becomes the word "null". A missing key cannot be told from an empty text.
    const std::vector<std::pair<const char *, QString>> cases = {
        {"padded", "Tea time"}, {"number", "75"},       {"fraction", "33.9"}, {"yes", "true"},
        {"nothing", "null"},    {"list", R"([1,"a"])"}, {"empty", ""},        {"missing", ""},
    };
    for (const auto &[key, expected] : cases)
        EXPECT_EQ(args.s(QString::fromUtf8(key)), expected) << key;
}

TEST(ToolArguments, NumberReader) {
    const ToolArguments args = parsed(
        R"({"whole": 75, "fraction": 33.9, "negativeFraction": -2.7, "digits": "75",
            "padded": " 12\n", "signed": "+7", "minus": "-7", "word": "loud", "mixed": "7 days",
            "decimal": "7.5", "exponent": "1e3", "huge": "99999999999", "hugeNumber": 1e12,
            "yes": true, "empty": ""})");
    // Fractions are cut toward zero, so 33.9 gives 33 and -2.7 gives -2. Digits in a text count
    // only if they are the whole trimmed text, and values beyond the range of int, such as 1e12,
    // fall back to 50.
    const std::vector<std::pair<const char *, int>> cases = {
        {"whole", 75},      {"fraction", 33}, {"negativeFraction", -2},
        {"digits", 75},     {"padded", 12},   {"signed", 7},
        {"minus", -7},      {"word", 50},     {"mixed", 50},
        {"decimal", 50},    {"exponent", 50}, {"huge", 50},
        {"hugeNumber", 50}, {"yes", 50},      {"empty", 50},
        {"missing", 50},
    };
    for (const auto &[key, expected] : cases)
        EXPECT_EQ(args.i(QString::fromUtf8(key), 50), expected) << key;
}

TEST(ToolArguments, StrictNumberReaderRefusesWhatIsNotAFiniteNumber) {
    QJsonObject values = QJsonDocument::fromJson(
                             R"({"whole": 75, "fraction": 33.9, "negative": -2.7, "digits": " 75 ",
                                 "hugeDigits": "99999999999", "huge": 1e308, "tiny": -1e308,
                                 "nan": "NaN", "word": "loud", "exponent": "1e3", "yes": true,
                                 "nothing": null, "list": [50], "empty": ""})")
                             .object();
    // JSON has no way to write infinity, so this value is put in after parsing.
    values.insert("infinite", std::numeric_limits<double>::infinity());
    const ToolArguments args(values);
    // Numbers too large for an int are clamped here instead of refused: "99999999999" gives 100,
    // where i gave its default. Whatever is no finite number gives nothing, so a caller can tell
    // it from a real 0.
    const std::vector<std::pair<const char *, std::optional<int>>> cases = {
        {"whole", 75},
        {"fraction", 33},
        {"negative", 0},
        {"digits", 75},
        {"hugeDigits", 100},
        {"huge", 100},
        {"tiny", 0},
        {"nan", std::nullopt},
        {"word", std::nullopt},
        {"exponent", std::nullopt},
        {"yes", std::nullopt},
        {"nothing", std::nullopt},
        {"list", std::nullopt},
        {"empty", std::nullopt},
        {"infinite", std::nullopt},
        {"missing", std::nullopt},
    };
    for (const auto &[key, expected] : cases)
        EXPECT_EQ(args.clamped(QString::fromUtf8(key), 0, 100), expected) << key;
}
