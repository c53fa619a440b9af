// The recogniser's grammar of command sentences against the commands that act on typed text:
// each family of commands has sentences in the grammar, and each sentence of the grammar, typed,
// is acted on, so the two cannot drift apart.
#include "ControllerFixture.h"

#include "automation/MacTaskCenter.h"
#include "automation/MusicCenter.h"
#include "automation/NaliaTools.h"
#include "automation/NotesCenter.h"
#include "automation/ReminderCenter.h"
#include "controller/CommandGrammar.h"
#include "support/DesktopFixtures.h"
#include "support/TestSupport.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The grammar's rules and the sentences they make, read from the JSGF text itself with the
// forms it uses: words, <rules>, (groups), [options] and alternatives.
class Expansions {
public:
    explicit Expansions(const QString &jsgf) {
        static const QRegularExpression rule(QStringLiteral("^(?:public )?<(\\w+)> = (.*);$"),
                                             QRegularExpression::MultilineOption);
        for (auto match = rule.globalMatch(jsgf); match.hasNext();) {
            const QRegularExpressionMatch found = match.next();
            m_rules.insert(found.captured(1), found.captured(2));
        }
    }

    // The command families: the rules the public rule offers.
    QStringList families() const {
        static const QRegularExpression reference(QStringLiteral("<(\\w+)>"));
        QStringList names;
        for (auto match = reference.globalMatch(m_rules.value(QStringLiteral("command")));
             match.hasNext();)
            names.append(match.next().captured(1));
        return names;
    }

    // Every sentence of the rule.
    QStringList all(const QString &rule) const { return alternatives(m_rules.value(rule), -1); }

    // Sentences of the rule that take each choice in turn: the k-th takes choice k (modulo their
    // number) at every choice point, so each word list is gone through.
    QStringList covering(const QString &rule) const {
        QStringList sentences;
        for (int pick = 0; pick < widest(m_rules.value(rule)); ++pick) {
            const QString sentence = alternatives(m_rules.value(rule), pick).constFirst();
            if (!sentences.contains(sentence))
                sentences.append(sentence);
        }
        return sentences;
    }

private:
    // The alternatives of the expansion at the top level, split at "|" outside brackets.
    static QStringList topChoices(const QString &expansion) {
        QStringList choices;
        int depth = 0;
        qsizetype start = 0;
        for (qsizetype i = 0; i < expansion.size(); ++i) {
            const QChar c = expansion.at(i);
            depth += (c == u'(' || c == u'[') ? 1 : (c == u')' || c == u']') ? -1 : 0;
            if (c == u'|' && depth == 0) {
                choices.append(expansion.mid(start, i - start).trimmed());
                start = i + 1;
            }
        }
        choices.append(expansion.mid(start).trimmed());
        return choices;
    }

    // The items of one sequence: words, references and bracketed groups.
    static QStringList items(const QString &sequence) {
        QStringList parts;
        int depth = 0;
        QString current;
        for (const QChar c : sequence) {
            if (c == u' ' && depth == 0) {
                if (!current.isEmpty())
                    parts.append(std::exchange(current, {}));
                continue;
            }
            depth += (c == u'(' || c == u'[') ? 1 : (c == u')' || c == u']') ? -1 : 0;
            current += c;
        }
        if (!current.isEmpty())
            parts.append(current);
        return parts;
    }

    // With `pick` < 0 every sentence; otherwise the one sentence that takes choice
    // `pick` modulo their number at every choice.
    QStringList alternatives(const QString &expansion, int pick) const {
        QStringList choices = topChoices(expansion);
        if (pick >= 0)
            choices = {choices.at(pick % choices.size())};
        QStringList sentences;
        for (const QString &choice : choices)
            sentences += sequence(items(choice), pick);
        return sentences;
    }

    QStringList sequence(const QStringList &parts, int pick) const {
        QStringList sentences = {QString()};
        for (const QString &part : parts) {
            QStringList next;
            for (const QString &head : sentences)
                for (const QString &tail : item(part, pick))
                    next.append(QString(head + u' ' + tail).simplified());
            sentences = next;
        }
        return sentences;
    }

    QStringList item(const QString &part, int pick) const {
        const QString inner = part.mid(1, part.size() - 2);
        if (part.startsWith(u'<'))
            return alternatives(m_rules.value(inner), pick);
        if (part.startsWith(u'('))
            return alternatives(inner, pick);
        if (part.startsWith(u'['))
            return alternatives(inner + QStringLiteral(" | "), pick);
        return {part};
    }

    // The most choices any one choice point of the expansion offers.
    int widest(const QString &expansion) const {
        const QStringList choices = topChoices(expansion);
        int most = int(choices.size());
        for (const QString &choice : choices) {
            for (const QString &part : items(choice)) {
                const QString inner = part.mid(1, part.size() - 2);
                if (part.startsWith(u'<'))
                    most = std::max(most, widest(m_rules.value(inner)));
                else if (part.startsWith(u'(') || part.startsWith(u'['))
                    most = std::max(most, widest(inner) + (part.startsWith(u'[') ? 1 : 0));
            }
        }
        return most;
    }

    QHash<QString, QString> m_rules;
};

// How a typed sentence of a family shows that it was acted on.
enum class Proof {
    Matcher,  // the offline matcher carried it out and says so
    Reminder, // a timer or reminder was scheduled
    Focus,    // a focus session started or ended
    Joke,     // the offline reply is the joke
    Weather,  // the weather is asked after (the lookup itself needs the internet)
    NewChat,  // another chat is open
};

struct Family {
    QString rule;
    QString typical; // a sentence of the family as people type it
    Proof proof;
};

const QList<Family> &families() {
    static const QList<Family> table = {
        {"timers", "set a timer for five minutes", Proof::Reminder},
        {"reminders", "remind me to stretch in an hour", Proof::Reminder},
        {"notes", "take a note buy milk", Proof::Matcher},
        {"music", "pause the music", Proof::Matcher},
        {"volume", "set the volume to thirty percent", Proof::Matcher},
        {"appearance", "turn on dark mode", Proof::Matcher},
        {"screenshots", "take a screenshot", Proof::Matcher},
        {"applications", "open calculator", Proof::Matcher},
        {"weather", "what is the weather today", Proof::Weather},
        {"jokes", "tell me a joke", Proof::Joke},
        {"focus", "start a pomodoro", Proof::Focus},
        {"chats", "start a new chat", Proof::NewChat},
    };
    return table;
}

class CommandGrammarTest : public ControllerFixture {
protected:
    void SetUp() override {
        useOffline();
        start();
    }

    bool actedOn(const QString &sentence, Proof proof) {
        if (proof == Proof::Weather)
            return NaliaTools::wantsWeather(sentence);
        if (proof == Proof::Matcher)
            return !TestSupport::await(NaliaTools::executeMacCommandsIfMatched(
                                           sentence, *controller->music(), *controller->notes(),
                                           *controller->macTasks(), *controller->reminders()))
                        .isEmpty();
        // A short timer of an earlier sentence may have gone off and left the list meanwhile.
        QSet<QUuid> remindersBefore;
        for (const NaliaReminder &reminder : controller->reminders()->items())
            remindersBefore.insert(reminder.id);
        const bool focusBefore = controller->focusEndDate().has_value();
        const QUuid chatBefore = controller->currentConversationID();
        send(sentence);
        switch (proof) {
        case Proof::Reminder: {
            const QList<NaliaReminder> &reminders = controller->reminders()->items();
            return std::any_of(reminders.cbegin(), reminders.cend(),
                               [&](const NaliaReminder &reminder) {
                                   return !remindersBefore.contains(reminder.id);
                               });
        }
        case Proof::Focus:
            return controller->focusEndDate().has_value() != focusBefore;
        case Proof::Joke:
            return chatTexts().constLast().contains("sunglasses indoors");
        case Proof::NewChat:
            return controller->currentConversationID() != chatBefore;
        case Proof::Matcher:
        case Proof::Weather:
            break;
        }
        return false;
    }
};

} // namespace

TEST_F(CommandGrammarTest, EveryCommandFamilyHasItsTypicalSentencesInTheGrammar) {
    const Expansions grammar(CommandGrammar::jsgf());
    QStringList rules;
    for (const Family &family : families()) {
        rules.append(family.rule);
        EXPECT_TRUE(grammar.all(family.rule).contains(family.typical))
            << family.typical.toStdString();
    }
    EXPECT_EQ(grammar.families(), rules);
}

TEST_F(CommandGrammarTest, EverySentenceOfTheGrammarTypedIsActedOn) {
    const Expansions grammar(CommandGrammar::jsgf());
    const int volumeBefore = DesktopFixtures::sinkVolume();
    const QString schemeBefore = DesktopFixtures::gnomeColorScheme();
    for (const QString &application : grammar.all("application"))
        DesktopFixtures::installEntry(QString(application).replace(u' ', u'-') + ".desktop",
                                      application);
    for (const Family &family : families()) {
        const QStringList sentences = grammar.covering(family.rule);
        EXPECT_FALSE(sentences.isEmpty()) << family.rule.toStdString();
        for (const QString &sentence : sentences)
            EXPECT_TRUE(actedOn(sentence, family.proof)) << sentence.toStdString();
    }
    DesktopFixtures::setSinkVolume(volumeBefore);
    DesktopFixtures::runTool("gsettings", {"set", "org.gnome.desktop.interface", "color-scheme",
                                           schemeBefore.mid(1, schemeBefore.size() - 2)});
}
