/*
 * Checks two ways of reading numbers written as digits or English words. NumberWords::value takes
 * the whole text as one number, while find looks for the first number within a sentence and also
 * says where it stands.
 */
#include "automation/NumberWords.h"

#include <QList>
#include <gtest/gtest.h>

// Tens and units add up, and "hundred" multiplies the word before it: "two hundred twenty" is 2 *
// 100 + 20 = 220. Alone or after "a" it counts as 100. Case, hyphens and "and" make no difference,
// but "a" without "hundred" is no number.
TEST(NumberWords, ValuesOfDigitsAndWords) {
    const QList<std::pair<QString, std::optional<double>>> cases = {
        {"30", 30},
        {"1.5", 1.5},
        {"zero", 0},
        {"seven", 7},
        {"fifteen", 15},
        {"thirty", 30},
        {"twenty five", 25},
        {"twenty-five", 25},
        {"Ninety Nine", 99},
        {"hundred", 100},
        {"a hundred", 100},
        {"one hundred", 100},
        {"one hundred and five", 105},
        {"two hundred twenty", 220},
        {"nine hundred and ninety-nine", 999},
        {"", std::nullopt},
        {"lots", std::nullopt},
        {"five twenty", std::nullopt}, // no number read that way
        {"a", std::nullopt},
    };
    for (const auto &[text, expected] : cases) {
        SCOPED_TRACE(text.toStdString());
        // Exact comparison of doubles works here because whole numbers and 1.5 have exact binary
        // forms.
        EXPECT_EQ(NumberWords::value(text), expected);
    }
}

// The first number of a sentence, where it stands; words only whole.
TEST(NumberWords, FindsTheFirstNumberInASentence) {
    struct Case {
        QString text;
        std::optional<double> value;
        QString found;
    };
    // "often" contains "ten" and "someone" contains "one", yet neither may count. A percent sign
    // is not part of the number found.
    const QList<Case> cases = {
        {"set the volume to thirty percent", 30, "thirty"},
        {"set the volume to 30%", 30, "30"},
        {"turn it down by twenty-five please", 25, "twenty-five"},
        {"volume to a hundred", 100, "a hundred"},
        {"sixty six", 66, "sixty six"},
        {"i often go to someone", std::nullopt, {}},
        {"tenth", std::nullopt, {}},
        {"nothing here", std::nullopt, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const auto found = NumberWords::find(c.text);
        // Must stop the test on a mismatch, since both optionals are dereferenced below.
        ASSERT_EQ(found.has_value(), c.value.has_value());
        if (!found)
            continue;
        EXPECT_EQ(found->value, *c.value);
        // Start and length refer to the text as passed in. In "volume to a hundred" they are 10
        // and 9, which cuts out "a hundred".
        EXPECT_EQ(c.text.mid(found->start, found->length), c.found);
    }
}
