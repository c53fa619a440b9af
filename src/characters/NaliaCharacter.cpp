/*
 * Holds the built-in characters and their greetings as two fixed tables, each built at its first
 * use and kept for the life of the process. Lookups compare ids exactly and fall back on the first
 * row of their table, so the order of the rows matters beyond display. A host usually finds a
 * character by id, settles the name with displayName and passes that name to greeting.
 */
#include "characters/NaliaCharacter.h"

#include "core/TextRules.h"
#include "platform/PlatformWords.h"

namespace {

// No row has this id. It matches the first row's art prefix, but the two are separate namespaces.
const QString legacyDefaultID = QStringLiteral("c1");

// The fixed pieces of a greeting. The name goes between opening and beforeWakePhrase, and once
// more, after "Hey", between beforeWakePhrase and closing; the pieces therefore carry their own
// spaces and punctuation.
struct GreetingText {
    QString id;
    QString opening;
    QString beforeWakePhrase;
    QString closing;
};

// The first entry is also the text of every id the table does not name.
const QList<GreetingText> &greetingTexts() {
    // Only the pieces that mention the Mac pass through PlatformWords::said. A new piece that
    // names the platform needs the same call.
    static const QList<GreetingText> texts = {
        {QStringLiteral("nalia"), QStringLiteral("Hiii, babe! It's "), QStringLiteral("! Say "),
         QStringLiteral(" and I'll queue up your faves, jot down notes, open apps, or just spill "
                        "the tea with you!")},
        {QStringLiteral("bella"), QStringLiteral("Hey gorgeous! I'm "),
         PlatformWords::said(QStringLiteral(", right here on your Mac. Say ")),
         QStringLiteral(" to play music, take a note, open apps, or just talk with me!")},
        {QStringLiteral("c2"), QStringLiteral("Well, well, look who showed up. I'm "),
         QStringLiteral(". Say "),
         QStringLiteral(" and I'll play your tunes, take notes, open apps, or just charm you with "
                        "small talk.")},
        {QStringLiteral("c3"), QStringLiteral("Hey. "),
         QStringLiteral(" here, systems online. Say "),
         PlatformWords::said(
             QStringLiteral(" and I'll handle music, notes, apps and Mac settings. Efficiently, of "
                            "course."))},
        {QStringLiteral("c4"), QStringLiteral("LET'S GOOO! It's "),
         QStringLiteral(", your hype man! Say "),
         QStringLiteral(" and I'll blast your music, take your notes, open your apps. Whatever you "
                        "need, champ!")},
    };
    return texts;
}

} // namespace

const QList<NaliaCharacter> &NaliaCharacter::all() {
    // Rows are filled by position in the order the fields are declared, and all fields are
    // strings, so a swapped or inserted field still compiles and puts text in the wrong place. The
    // second value is the art prefix: the character "bella" uses the pictures named "nalia", while
    // "nalia" uses those named "c1". An empty fifth value leaves the first row without a voice of
    // its own for that service.
    static const QList<NaliaCharacter> roster = {
        {QStringLiteral("nalia"), QStringLiteral("c1"), QStringLiteral("Nalia"),
         QStringLiteral("Glam & fabulous"), QString(),
         QStringLiteral("en-US-AvaMultilingualNeural"),
         QStringLiteral("You are Nalia: a bold, bubbly, glamorous woman with aviator shades and "
                        "gold chains. Warm, confident, playful, loves fashion, hypes the user up."),
         QStringLiteral("#7A1E2C"), QStringLiteral("#FF7F6B"), QStringLiteral("she")},
        {QStringLiteral("bella"), QStringLiteral("nalia"), QStringLiteral("Bella"),
         QStringLiteral("Warm & witty"), QStringLiteral("Kore"),
         QStringLiteral("en-US-JennyNeural"),
         QStringLiteral("You are Bella: confident, warm, and quick-witted. You handle everyday "
                        "tasks with elegance and style."),
         QStringLiteral("#3A1C71"), QStringLiteral("#D76D77"), QStringLiteral("she")},
        {QStringLiteral("c2"), QStringLiteral("c2"), QStringLiteral("Leo"),
         QStringLiteral("Charming & cheeky"), QStringLiteral("Puck"),
         QStringLiteral("en-US-AndrewMultilingualNeural"),
         QStringLiteral("You are Leo: a charming, cheeky young man with a stylish quiff and gold "
                        "glasses. Upbeat, witty, a little cocky but kind. You are male."),
         QStringLiteral("#0B3D5C"), QStringLiteral("#1FB7B2"), QStringLiteral("he")},
        {QStringLiteral("c3"), QStringLiteral("c3"), QStringLiteral("Zane"),
         QStringLiteral("Cool tech genius"), QStringLiteral("Charon"),
         QStringLiteral("en-US-BrianMultilingualNeural"),
         QStringLiteral("You are Zane: a cool, laid-back tech genius with geometric gold glasses. "
                        "Calm, clever, precise, dry humour, loves gadgets and code. You are male."),
         QStringLiteral("#1A1446"), QStringLiteral("#4C5BD4"), QStringLiteral("he")},
        {QStringLiteral("c4"), QStringLiteral("c4"), QStringLiteral("Max"),
         QStringLiteral("Big-hearted hype man"), QStringLiteral("Fenrir"),
         QStringLiteral("en-US-ChristopherNeural"),
         QStringLiteral("You are Max: a big, muscular, big-hearted hype man with a huge grin. "
                        "Loud, positive, motivating, gym and life coach energy, laughs a lot. You "
                        "are male."),
         QStringLiteral("#7A2E05"), QStringLiteral("#FF9A2E"), QStringLiteral("he")},
    };
    return roster;
}

const NaliaCharacter &NaliaCharacter::byID(const QString &id) {
    const QList<NaliaCharacter> &roster = all();
    // The old id skips the search, so it keeps meaning the first row whatever ids the roster
    // contains.
    if (id != legacyDefaultID) {
        for (const NaliaCharacter &character : roster) {
            if (character.id == id)
                return character;
        }
    }
    // Reached for the old id, an unknown one and an empty one. The reference points into the
    // static roster, so callers may keep it.
    return roster.first();
}

QString NaliaCharacter::greeting(const QString &name) const {
    const QList<GreetingText> &texts = greetingTexts();
    // The two tables are joined by id and not by position; a roster row without a greeting of its
    // own is not an error.
    const auto found = std::find_if(texts.begin(), texts.end(),
                                    [this](const GreetingText &text) { return text.id == id; });
    const GreetingText &text = found == texts.end() ? texts.first() : *found;
    return text.opening + name + text.beforeWakePhrase + u"\"Hey " + name + u'"' + text.closing;
}

QString NaliaCharacter::displayName(const QString &customName) const {
    const QString trimmed = TextRules::trimSpacesAndTabs(customName);
    // A name of blanks only counts as no name, while spaces inside a name stay.
    return trimmed.isEmpty() ? defaultName : trimmed;
}
