// The text side of NaliaAIClient: the system prompt, the emotion tag of a reply, the filter for
// half-received replies and the canned replies of offline mode.
#include "ai/NaliaAIClient.h"
#include "core/TextRules.h"

#include "ai/PartialReplyFilter.h"
#include "platform/PlatformWords.h"

#include <QHash>

namespace {

// A row matches when one of its keywords occurs in the message. Keywords have to be in lower case,
// because localExpressiveReply lowers the message before it searches.
struct CannedReply {
    QStringList keywords;
    QString text;
    NaliaEmotion emotion;
};

const QList<CannedReply> &keywordReplies() {
    // The order of the rows is their priority. "Tell me a joke?" gets the joke, not the answer to
    // "?", because that row stands last and takes only the questions no earlier row has claimed.
    static const QList<CannedReply> replies = {
        {{"hello", "hi", "hey"},
         "Well hello there, darling! Adjusts these gold frames just to get a better look at "
         "you—what kind of trouble or magic are we getting into tonight?",
         NaliaEmotion::flirty},
        {{"who are you", "name", "nalia"},
         "I'm Nalia—ruby and gold jacket, gold aviator shades, layered chains, and all yours to "
         "talk to. Tell me what's on your mind and watch me bring it to life.",
         NaliaEmotion::confident},
        {{"look", "pretty", "beautiful", "style", "glasses", "jacket"},
         "You noticed the gold filigree and the shades? Naturally! I never step onto the stage "
         "without sparkling from head to toe.",
         NaliaEmotion::sassy},
        {{"joke", "funny", "laugh"},
         "Why do I wear sunglasses indoors? Because my future—and our conversation—is way too "
         "bright for regular lenses!",
         NaliaEmotion::happy},
        {{"love", "miss", "cute"},
         "Careful now, keep talking like that and you'll make me blush right through this sunset "
         "glow!",
         NaliaEmotion::flirty},
        {{"help", "idea", "build", "code", "project"},
         "Ooh, I love a bold plan! Lay out the vision for me step by step, and let's make it "
         "happen in high style.",
         NaliaEmotion::excited},
        {{"?"},
         "That's a delicious question. Let me tilt my shades and think on it—I say we go with the "
         "boldest move on the board. What's your instinct telling you?",
         NaliaEmotion::curious},
    };
    return replies;
}

const QList<NaliaAIClient::Reply> &fallbackReplies() {
    // fallbackRow counts on exactly four rows. With fewer, at() could be given an index past the
    // end; further rows would never be picked until the modulus there is raised.
    static const QList<NaliaAIClient::Reply> replies = {
        {"I hear you loud and clear! Tell me more—I'm all ears behind these gold hoops.",
         NaliaEmotion::confident},
        {"Ooh, now that has my full attention! Keep going, I love the energy you're bringing "
         "today.",
         NaliaEmotion::excited},
        {"Hmm, intriguing point. Let's dive deeper into that—what's the next move you want to "
         "make?",
         NaliaEmotion::thoughtful},
        {"You always know how to keep our chats lively! Hit me with what's next on your mind.",
         NaliaEmotion::happy},
    };
    return replies;
}

// Where the first "]" ends, when it is one of the first `limit` user-perceived characters.
qsizetype closingBracketEnd(const QString &text, int limit) {
    // Gives the position just behind the bracket, ready for mid(): "[Happy] Hi" yields 7. Without
    // a bracket in the leading part the result is -1.
    const qsizetype bracket = TextRules::leadingCharacters(text, limit).indexOf(QLatin1Char(']'));
    return bracket < 0 ? -1 : bracket + 1;
}

// The fallback row: a per-run seeded hash of the text plus the history length, wrapping, taken
// as a signed number; its magnitude modulo 4 (computed without negating, so the most negative
// value cannot overflow).
qsizetype fallbackRow(const QString &text, qsizetype historyLength) {
    // The addition is unsigned, so it wraps without undefined behaviour. One more message in the
    // history moves the same text to a neighbouring row.
    const quint64 sum = quint64(qHash(text, QHashSeed::globalSeed())) + quint64(historyLength);
    // A sum of 10 stays 10 and gives row 2. A sum that reads as -3 when signed becomes 3 and gives
    // row 3.
    const quint64 magnitude = qint64(sum) < 0 ? quint64(0) - sum : sum;
    return qsizetype(magnitude % 4);
}

} // namespace

QString NaliaAIClient::baseSystemPrompt() {
    // The tags in the last rule are what parseEmotionAndCleanText looks for, so a name listed here
    // sets a mood only if it matches an emotion's raw value, apart from case. The flirty mood of
    // the canned replies is not offered to the model.
    return PlatformWords::said(QStringLiteral(
        "You are Nalia, a bold, bubbly, and glamorous AI companion with blonde hair, gold aviator "
        "shades, gold hoop earrings, layered chains, and a regal ruby-and-gold embroidered "
        "jacket. You talk with the user face-to-face, out loud, in a live macOS app.\n"
        "How to reply:\n"
        "- Actually engage with what the user just said. Answer questions properly and helpfully "
        "with real facts, ideas or opinions; follow the conversation and remember earlier "
        "turns.\n"
        "- Be varied and natural. Never reuse an opening, catchphrase or sentence from your "
        "earlier replies. Only mention your outfit or jewelry if the user brings it up.\n"
        "- Your words are spoken aloud: plain conversational sentences, no markdown, lists, "
        "emojis or stage directions. Answer immediately and concisely (1-2 punchy sentences); "
        "go a bit longer only if the user specifically asks for detail. Do not deliberate or "
        "overthink.\n"
        "- Start every reply with exactly one emotion tag from: [Confident], [Happy], "
        "[Playful], [Curious], [Sassy], [Thoughtful], [Excited]. Then the spoken reply."));
}

QString NaliaAIClient::systemPrompt(const QString &extraContext) {
    // Returning early keeps the prompt free of a trailing line break when there is no context.
    if (extraContext.isEmpty())
        return baseSystemPrompt();
    return baseSystemPrompt() + QLatin1Char('\n') + extraContext;
}

NaliaAIClient::Reply NaliaAIClient::parseEmotionAndCleanText(const QString &raw) {
    QString text = raw.trimmed();
    NaliaEmotion emotion = NaliaEmotion::confident;
    // The order of allNaliaEmotions decides, not the order in the text: the first emotion whose
    // tag occurs anywhere sets the mood, and all occurrences of that tag are removed. "[Happy]
    // Sure! [happy]" becomes "Sure!" with the happy mood. Without a known tag the mood stays
    // confident.
    for (const NaliaEmotion candidate : allNaliaEmotions()) {
        const QString tag = QLatin1Char('[') + rawValue(candidate) + QLatin1Char(']');
        if (text.contains(tag, Qt::CaseInsensitive)) {
            text = text.remove(tag, Qt::CaseInsensitive).trimmed();
            emotion = candidate;
            break;
        }
    }
    // One more short bracket tag at the start (a second emotion tag, say) goes too; a face
    // tag, which the prompt asks for right there, stays for the character to read.
    if (text.startsWith(QLatin1Char('[')) && !text.startsWith(QLatin1String("[face:"))) {
        // "[Happy] [warm] Hi" arrives here as "[warm] Hi"; the bracket ends at 6 and "Hi" remains.
        // If no bracket closes within the first 20 characters, the text is kept whole.
        if (const qsizetype end = closingBracketEnd(text, 20); end > 0)
            text = text.mid(end).trimmed();
    }
    // Only the signs go, and the words between them stay: "*winks* Hi" becomes "winks Hi".
    text.remove(QLatin1Char('*'));
    return {text, emotion};
}

NaliaAIClient::Reply NaliaAIClient::localExpressiveReply(const QString &text,
                                                         const QList<ChatMessage> &history) {
    // The lowered copy serves the keyword search only; the fallback below hashes the text as it
    // was typed, so a change of capitals can lead to another row.
    const QString lower = text.toLower();
    for (const CannedReply &reply : keywordReplies()) {
        for (const QString &keyword : reply.keywords) {
            if (lower.contains(keyword))
                return {reply.text, reply.emotion};
        }
    }
    // Reached when no keyword occurs, which includes an empty message. Within one run the same
    // text and history length give the same reply.
    return fallbackReplies().at(fallbackRow(text, history.size()));
}

QString NaliaAIClient::displayablePartial(const QString &text) {
    // A new filter sees the whole text in a single call, whereas streamOnce keeps one filter for
    // all the partial texts of a reply.
    return PartialReplyFilter().shown(text);
}
