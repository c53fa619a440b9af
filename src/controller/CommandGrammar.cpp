/*
 * Assembles a JSGF grammar as text from two tables of rules. The families are whole sentences and
 * become the alternatives of the one public rule, while the slots are word lists that other rules
 * refer to by name in angle brackets. Each name used that way must match an entry in one of the
 * tables, or the grammar would refer to a rule it does not define.
 */
#include "controller/CommandGrammar.h"

#include <QStringList>

namespace {

// The name is stored without its angle brackets, which are added on output. The expansion is JSGF:
// round brackets group, square ones hold optional words and a bar parts alternatives.
struct Rule {
    const char *name;
    const char *expansion;
};

// The families, each read by its own command: the timer and reminder parser, the note, music,
// volume, appearance, screenshot and application commands of the offline matcher, the weather
// question, the joke of the offline replies, the focus session and a new chat.
constexpr Rule families[] = {
    {"timers", "(set | start) a timer for <duration> | set an alarm for <duration>"},
    {"reminders", "remind me to <errand> in <duration>"},
    {"notes", "(take | make | write | add) a note <memo> | (note | jot) down <memo>"},
    {"music", "(pause | stop) [the] music | stop playing | (next | skip) (song | track)"
              " | play next | previous (song | track) | last song"
              " | play [some] (music | jazz) | put on some music"},
    {"volume",
     "(set | turn) the volume to <level> [percent] | (turn the volume | volume) (up | down)"
     " | (raise | lower) the volume | mute [the volume]"},
    {"appearance", "(turn on | turn off | enable | disable | switch to) (dark | light) mode"
                   " | toggle dark mode"},
    {"screenshots", "take a (screenshot | screen shot) [please] | capture screen"},
    {"applications", "(open | launch) <application>"},
    {"weather", "what is the weather [like] [today | tomorrow] | how is the weather [today]"
                " | will it rain [today | tomorrow] | what is the forecast [for tomorrow]"},
    {"jokes", "tell me a [funny] joke | do you know a [good] joke | make me laugh"},
    {"focus", "start a (pomodoro | focus session) | (stop | end) the (pomodoro | focus session)"},
    {"chats", "(start | begin) a new (chat | conversation) [please] | new (chat | conversation)"
              " [please] | [let us] start over"},
};

// The word lists of the free parts: small, as every word more is one more way to mishear.
constexpr Rule slots[] = {
    {"duration", "<count> (seconds | minutes | hours) | (a | one) (second | minute)"
                 " | (an | one) hour | half an hour"},
    {"count", "two | three | four | five | six | seven | eight | nine | ten | fifteen | twenty"
              " | twenty five | thirty | forty | forty five | fifty | sixty | ninety"},
    {"level", "zero | ten | twenty | twenty five | thirty | forty | fifty | sixty | seventy"
              " | seventy five | eighty | ninety | a hundred"},
    {"errand", "call (mum | mom | dad) | stretch | check the oven | drink some water"
               " | take a break | take my medicine | feed the cat | walk the dog | go to bed"
               " | water the plants"},
    {"memo", "buy (milk | bread | eggs | coffee | apples) | call (the dentist | the doctor | mum"
             " | mom | dad) | pick up the (parcel | kids) | pay the (rent | bills)"
             " | book a table | water the plants"},
    {"application", "calculator | terminal | firefox | chrome | google chrome | calendar | files"},
};

// Gives one whole definition with its closing semicolon, such as "<applications> = (open | launch)
// <application>;".
QString ruleLine(const Rule &rule) {
    return u'<' + QLatin1String(rule.name) + QStringLiteral("> = ") +
           QLatin1String(rule.expansion) + QStringLiteral(";\n");
}

} // namespace

namespace CommandGrammar {

QString jsgf() {
    QStringList names;
    // Only families are listed, so a slot is never a command by itself: <count> is reached through
    // <duration>, and that through <timers> or <reminders>.
    for (const Rule &family : families)
        names.append(u'<' + QLatin1String(family.name) + u'>');
    // The JSGF header has to be the first line and the grammar's name the next, ahead of the
    // rules.
    QString text = QStringLiteral("#JSGF V1.0;\ngrammar commands;\npublic <command> = ") +
                   names.join(QStringLiteral(" | ")) + QStringLiteral(";\n");
    for (const Rule &rule : families)
        text += ruleLine(rule);
    // JSGF lets a rule refer to one defined later, so the slots may follow the families that use
    // them. <count> begins at two, as <duration> spells out "one" itself with the singular units.
    for (const Rule &rule : slots)
        text += ruleLine(rule);
    return text;
}

} // namespace CommandGrammar
