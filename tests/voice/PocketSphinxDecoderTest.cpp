#include "voice/PocketSphinxDecoder.h"

#include "SpokenAudio.h"
#include "characters/CharacterTesting.h"
#include "characters/WakeWord.h"

#include <gtest/gtest.h>

namespace {

constexpr qsizetype rate = 16000;

// The sentence as a microphone gives it: half a second of quiet before and a second after.
std::vector<qint16> withQuietAround(const QString &sentence) {
    std::vector<qint16> audio(rate / 2);
    const std::vector<qint16> said = SpokenAudio::samples(sentence);
    audio.insert(audio.end(), said.begin(), said.end());
    audio.resize(audio.size() + rate);
    return audio;
}

// Listens for the wake phrase through the sentence as the recogniser does, buffer by buffer.
QString heardAfterWaiting(PocketSphinxDecoder &decoder, const std::vector<qint16> &audio) {
    decoder.startUtterance(PocketSphinxDecoder::Search::WakePhrase);
    for (size_t at = 0; at < audio.size(); at += 1024)
        decoder.process(audio.data() + at, qsizetype(std::min<size_t>(1024, audio.size() - at)));
    return decoder.endUtterance();
}

} // namespace

// The sentence after a spotted wake phrase is decoded from where the phrase ended. A grammar that
// also takes the command without its first sound ("at a timer") shows whether that start was
// kept; the same sentence said again must be heard alike, not only the first time.
TEST(PocketSphinxDecoder, EveryCommandSaidInOneBreathWithTheNameKeepsItsFirstWord) {
    forgetStoredCharacter();
    const QString grammar = QStringLiteral("#JSGF V1.0;\n"
                                           "grammar clipped;\n"
                                           "public <utterance> = [<wake>] <request> | <wake>;\n"
                                           "<wake> = (hey | hello | hi) nalia | nalia;\n"
                                           "<request> = [set | at | it | that] a timer for five "
                                           "seconds;\n");
    PocketSphinxDecoder decoder;
    ASSERT_EQ(decoder.load({PocketSphinxDecoder::installedModelFolder(), grammar, {}}, {"nalia"}),
              "");
    ASSERT_TRUE(decoder.spotWakePhrases(WakeWord::phrases()));
    const std::vector<qint16> audio = withQuietAround("hey nalia set a timer for five seconds");
    for (int time = 1; time <= 3; ++time) {
        SCOPED_TRACE("said time " + std::to_string(time));
        const QString heard = heardAfterWaiting(decoder, audio);
        EXPECT_TRUE(heard.endsWith("nalia set a timer for five seconds")) << heard.toStdString();
    }
}

// Her name said in the middle of talk is talk about her; said first, with or without a
// greeting, it calls her.
TEST(PocketSphinxDecoder, TheNameWakesHerOnlyWhenItOpensWhatIsSaid) {
    forgetStoredCharacter();
    PocketSphinxDecoder decoder;
    ASSERT_EQ(decoder.load({PocketSphinxDecoder::installedModelFolder(), {}, {}}, {"nalia"}), "");
    ASSERT_TRUE(decoder.spotWakePhrases(WakeWord::phrases()));
    struct Case {
        QString sentence;
        bool wakes;
    };
    const QList<Case> cases = {
        {"nalia what time is it", true},
        {"i told my brother that nalia is here", false},
        {"hey nalia set a timer for five seconds", true},
        {"yesterday we talked about nalia for an hour", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sentence.toStdString());
        const QString heard = heardAfterWaiting(decoder, withQuietAround(c.sentence));
        EXPECT_EQ(!heard.isEmpty(), c.wakes) << heard.toStdString();
    }
}
