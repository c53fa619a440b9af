#include "ai/NaliaAIClient.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

QList<ChatMessage> historyOf(int count) {
    QList<ChatMessage> history;
    for (int i = 0; i < count; ++i)
        history.append(
            ChatMessage::make(i % 2 == 0, QStringLiteral("line %1").arg(i), NaliaEmotion::happy));
    return history;
}

} // namespace

TEST(SystemPrompt, IsTheSixLineBasePromptWithTheContextAfterALineBreak) {
    const QString base = NaliaAIClient::baseSystemPrompt();
    EXPECT_EQ(base.size(), 1019);
    EXPECT_EQ(base.count(QLatin1Char('\n')), 5);
    EXPECT_TRUE(base.endsWith(QStringLiteral("Then the spoken reply.")));
    EXPECT_EQ(NaliaAIClient::systemPrompt({}), base);
    EXPECT_EQ(NaliaAIClient::systemPrompt(QStringLiteral(" ctx\n")), QString(base + "\n ctx\n"));
}

TEST(ParseEmotionAndCleanText, TakesTheFirstTagInMoodOrderAndCleansTheText) {
    const struct {
        QString raw;
        QString text;
        NaliaEmotion emotion;
    } cases[] = {
        {"[Happy] Hello there!", "Hello there!", NaliaEmotion::happy},
        {"  [playful] Oh you.\n", "Oh you.", NaliaEmotion::flirty},
        {"[Excited] Wow [Happy] fun", "Wow  fun", NaliaEmotion::happy},
        {"[Happy] twice [happy] gone", "twice  gone", NaliaEmotion::happy},
        {"No tag *at all* here ", "No tag at all here", NaliaEmotion::confident},
        {"[Sassy]", "", NaliaEmotion::sassy},
        // The face tag is the character's to read and strip.
        {"[Curious] [face: wink] Really?", "[face: wink] Really?", NaliaEmotion::curious},
        {"[Thoughtful] [this is a long note] stays", "[this is a long note] stays",
         NaliaEmotion::thoughtful},
        // The "]" is the 12th character: the bracket text goes.
        {"[abcdefghij] rest", "rest", NaliaEmotion::confident},
        // The "]" is the 25th character: it stays.
        {"[abcdefghijklmnopqrstuvw] rest", "[abcdefghijklmnopqrstuvw] rest",
         NaliaEmotion::confident},
        {"[Confident] **Bold** move", "Bold move", NaliaEmotion::confident},
    };
    for (const auto &c : cases) {
        const NaliaAIClient::Reply reply = NaliaAIClient::parseEmotionAndCleanText(c.raw);
        EXPECT_EQ(reply.text, c.text) << c.raw.toStdString();
        EXPECT_EQ(reply.emotion, c.emotion) << c.raw.toStdString();
    }
}

TEST(ParseEmotionAndCleanText, CountsUserPerceivedCharactersToTheClosingBracket) {
    // A flag is one character but four UTF-16 code units. Behind five flags the "]" is the 7th
    // character (the 22nd code unit): the bracket text goes. Behind nineteen it is the 21st.
    const QString flag = QStringLiteral("🇫🇷");
    EXPECT_EQ(NaliaAIClient::parseEmotionAndCleanText("[" + flag.repeated(5) + "] y").text,
              QStringLiteral("y"));
    const QString kept = "[" + flag.repeated(19) + "] x";
    EXPECT_EQ(NaliaAIClient::parseEmotionAndCleanText(kept).text, kept);
}

TEST(DisplayablePartial, ShowsOnlyWhatAHalfReceivedReplyMayShow) {
    const struct {
        QString partial;
        QString shown;
    } cases[] = {
        {"[Hap", ""},
        {"[Happy] Hi there", "Hi there"},
        {"Sure! [Action: play_music | jazz] Playing now", "Sure!  Playing now"},
        {"On it [action: pau", "On it"},
        {"On it [ACTION: pause] done [action:", "On it  done"},
        {"I'll *never* forget", "I'll never forget"},
        {"[Happy] Noted [Remember: likes tea] and more", "Noted  and more"},
        {"[Happy] Noted [Remember: likes t", "Noted"},
        {"  \n [Curious] ", ""},
        {"No tags at all", "No tags at all"},
        {"[Happy] text [Action fake", "text"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NaliaAIClient::displayablePartial(c.partial), c.shown) << c.partial.toStdString();
}

TEST(LocalExpressiveReply, AnswersTheFirstMatchingKeywordGroup) {
    const struct {
        QString text;
        QString start;
        NaliaEmotion emotion;
    } cases[] = {
        {"HELLO you", "Well hello there, darling!", NaliaEmotion::flirty},
        {"what is this", "Well hello there, darling!", NaliaEmotion::flirty},
        {"which do you think?", "Well hello there, darling!", NaliaEmotion::flirty},
        {"Who are you?", "I'm Nalia—ruby and gold jacket", NaliaEmotion::confident},
        {"nice glasses", "You noticed the gold filigree", NaliaEmotion::sassy},
        {"tell a joke", "Why do I wear sunglasses indoors?", NaliaEmotion::happy},
        {"so cute", "Careful now", NaliaEmotion::flirty},
        {"my project", "Ooh, I love a bold plan!", NaliaEmotion::excited},
        {"really?", "That's a delicious question.", NaliaEmotion::curious},
    };
    for (const auto &c : cases) {
        const NaliaAIClient::Reply reply = NaliaAIClient::localExpressiveReply(c.text, {});
        EXPECT_TRUE(reply.text.startsWith(c.start)) << c.text.toStdString();
        EXPECT_EQ(reply.emotion, c.emotion) << c.text.toStdString();
    }
}

TEST(LocalExpressiveReply, FallsBackToTheSameFallbackLineForTheSameTextAndHistoryLength) {
    const QStringList fallbackStarts = {"I hear you loud and clear!", "Ooh, now that has my full",
                                        "Hmm, intriguing point.", "You always know how to keep"};
    QSet<QString> seen;
    for (int n = 0; n < 40; ++n) {
        const QString text = QStringLiteral("ok %1").arg(n);
        const NaliaAIClient::Reply reply =
            NaliaAIClient::localExpressiveReply(text, historyOf(n % 3));
        EXPECT_EQ(NaliaAIClient::localExpressiveReply(text, historyOf(n % 3)), reply);
        const auto match = std::find_if(fallbackStarts.begin(), fallbackStarts.end(),
                                        [&](const QString &s) { return reply.text.startsWith(s); });
        ASSERT_NE(match, fallbackStarts.end()) << reply.text.toStdString();
        seen.insert(reply.text);
    }
    EXPECT_GT(seen.size(), 1); // the hash spreads texts over the lines
}
