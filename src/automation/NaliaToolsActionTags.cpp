/*
 * Splits a finished model reply into the text to show and the actions to run, then runs those
 * actions against the centres. takeActionTags only reads text and performs nothing;
 * performActionTags takes the resulting list and hands one tag at a time to perform, which picks
 * the action by name. Guarded pointers to the three centres are tested before each action, since a
 * centre can be destroyed while an earlier action waits.
 */
#include "automation/NaliaTools.h"

#include "automation/AssistantActions.h"
#include "automation/MacTaskCenter.h"
#include "automation/MusicCenter.h"
#include "automation/NotesCenter.h"

#include <QPointer>
#include <QRegularExpression>

namespace NaliaTools {

namespace {

const QString unfinishedTag = QStringLiteral("[Action");

struct Centres {
    QPointer<MusicCenter> music;
    QPointer<NotesCenter> notes;
    QPointer<MacTaskCenter> macTasks;

    bool alive() const { return music && notes && macTasks; }
};

const QRegularExpression &actionTag() {
    // The body needs at least one character and ends at the first "]", so an argument cannot hold
    // that bracket.
    static const QRegularExpression tag(QStringLiteral("\\[\\s*Action\\s*:\\s*([^\\]]+)\\]"),
                                        QRegularExpression::CaseInsensitiveOption);
    return tag;
}

// "+12", "-3" or "75"; nothing for "50%", "fifty" or a number out of range.
std::optional<int> integerArgument(const QString &text) {
    static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]+$"));
    if (!integer.match(text).hasMatch())
        return std::nullopt;
    // The pattern bars the surrounding spaces that toInt would accept; toInt in turn reports
    // digits beyond the range of int.
    bool converted = false;
    const int value = text.toInt(&converted);
    return converted ? std::optional(value) : std::nullopt;
}

// The tag's name, lower-cased, then its arguments; each part trimmed.
QStringList tagParts(const QString &body) {
    QStringList parts = body.split(u'|');
    for (QString &part : parts)
        part = part.trimmed();
    // split gives at least one part even for an empty body, so front() exists. Only the name loses
    // its casing.
    parts.front() = parts.front().toLower();
    return parts;
}

// "take_note | body" or "take_note | title | body"; later parts are dropped.
void takeNote(const QStringList &parts, Centres &centres) {
    if (parts.size() < 2)
        return;
    const QString title = parts.size() >= 3 ? parts[1] : QString();
    // "take_note | Shopping | eggs" gives title "Shopping" and body "eggs"; with two parts the
    // title stays empty.
    const QString body = parts.size() >= 3 ? parts[2] : parts[1];
    if (body.isEmpty())
        return;
    const NaliaNote note =
        AssistantActions::addVoiceNote(*centres.notes, *centres.macTasks, title, body);
    centres.notes->exportToAppleNotes(note);
}

QCoro::Task<> perform(QStringList parts, Centres &centres) {
    const QString name = parts.front();
    // value(1) is empty for a tag without arguments, where parts[1] would be out of range.
    const QString argument = parts.value(1);
    MacTaskCenter &macTasks = *centres.macTasks;
    if (name == QLatin1String("play_music")) {
        const QString query = argument.isEmpty() ? QStringLiteral("chill music") : argument;
        co_await AssistantActions::playMusic(*centres.music, macTasks, query);
    } else if (name == QLatin1String("pause_music")) {
        AssistantActions::pauseMusic(*centres.music, macTasks);
    } else if (name == QLatin1String("next_track")) {
        AssistantActions::nextTrack(*centres.music, macTasks);
    } else if (name == QLatin1String("take_note")) {
        takeNote(parts, centres);
    } else if (name == QLatin1String("open_app") && !argument.isEmpty()) {
        co_await macTasks.openApp(argument);
    } else if (name == QLatin1String("set_volume")) {
        if (const std::optional<int> level = integerArgument(argument))
            co_await macTasks.setSystemVolume(*level);
    } else if (name == QLatin1String("dark_mode")) {
        co_await macTasks.toggleDarkMode();
    } else if (name == QLatin1String("screenshot")) {
        co_await macTasks.takeScreenshot();
    } else if (name == QLatin1String("web_search") && !argument.isEmpty()) {
        co_await macTasks.searchWeb(argument);
    }
}

// `text` without its complete tags, and without an unfinished one at its end; the spaces
// around a removed tag stay.
QString withoutTags(const QString &text) {
    QString cleaned = text;
    cleaned.remove(actionTag());
    // Whole tags are gone by now, so a last "[Action" with no "]" after it was cut off: "Sure.
    // [Action: play_mu" becomes "Sure.".
    const qsizetype open = cleaned.lastIndexOf(unfinishedTag, -1, Qt::CaseInsensitive);
    if (open >= 0 && !cleaned.mid(open).contains(u']'))
        cleaned.truncate(open);
    return cleaned.trimmed();
}

} // namespace

ActionTags takeActionTags(const QString &text) {
    ActionTags tags{withoutTags(text), {}};
    // The limit counts distinct actions, so a repeat uses up no place; tags past the limit are
    // still gone from the cleaned text.
    for (auto matches = actionTag().globalMatch(text);
         matches.hasNext() && tags.actions.size() < maxActionsPerReply;) {
        const QStringList parts = tagParts(matches.next().captured(1).trimmed());
        if (!tags.actions.contains(parts))
            tags.actions.append(parts);
    }
    return tags;
}

QCoro::Task<> performActionTags(QList<QStringList> actions, MusicCenter &music, NotesCenter &notes,
                                MacTaskCenter &macTasks) {
    Centres centres{&music, &notes, &macTasks};
    for (const QStringList &parts : std::as_const(actions)) {
        if (!centres.alive())
            break;
        co_await perform(parts, centres);
    }
}

} // namespace NaliaTools
