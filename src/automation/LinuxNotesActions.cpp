/*
 * Carries out the five note verbs on a NotesFolder that perform makes afresh for each action. Each
 * verb has a helper that reads its arguments by key, works on the folder and words the result.
 * Failed writes become errors, while a title that matches no note is a success with the text
 * NOTFOUND, so callers must look at the output as well as the status.
 */
#include "automation/LinuxNotesActions.h"

#include "automation/NotesActions.h"
#include "platform/NotesFolder.h"

#include <QFileInfo>

namespace {

const QString notFound = QStringLiteral("NOTFOUND");

DesktopOutcome failure(const QString &message) {
    return DesktopOutcome::error(DesktopOutcome::failed, message);
}

// A missing key gives an empty string, so the helpers cannot tell an absent argument from an empty
// one.
QString argument(const DesktopAction &action, const char *key) {
    return action.args.value(QString::fromLatin1(key)).toString();
}

DesktopOutcome create(const NotesFolder &folder, const DesktopAction &action) {
    const NotesFolder::Outcome written =
        folder.write(argument(action, "title"), argument(action, "body"));
    if (!written.ok)
        return failure(written.error);
    // The name is taken from the path that was written, not from the requested title, so it is the
    // one the file really has. Only the last suffix is dropped: "plan.v2.md" gives "plan.v2".
    return DesktopOutcome::success(QFileInfo(written.path).completeBaseName());
}

DesktopOutcome append(const NotesFolder &folder, const DesktopAction &action) {
    const auto note = folder.firstNamed(argument(action, "title"));
    if (!note)
        return DesktopOutcome::success(notFound);
    // The folder reports failure through a non-empty string; an empty one means the text was
    // appended.
    const QString error = folder.append(*note, argument(action, "text"));
    if (!error.isEmpty())
        return failure(error);
    return DesktopOutcome::success(QStringLiteral("Appended to: ") + note->name);
}

// Goes through the notes in the folder's order and collects one entry per match until searchLimit
// entries are listed. Testing the limit before textOf avoids reading a further note once the list
// is full.
DesktopOutcome search(const NotesFolder &folder, const DesktopAction &action) {
    const QString query = argument(action, "query");
    QString out;
    int listed = 0;
    for (const NotesFolder::Note &note : folder.notes()) {
        if (listed == NotesActions::searchLimit)
            break;
        const QString text = folder.textOf(note);
        // Either the name or the full text may match, ignoring case. An empty query is contained
        // in any string, so it lists the first notes up to the limit.
        if (!note.name.contains(query, Qt::CaseInsensitive) &&
            !text.contains(query, Qt::CaseInsensitive))
            continue;
        // The excerpt is the start of the text, not the place of the match, and keeps any line
        // breaks it has, so an entry can span several lines.
        out += note.name + QStringLiteral(" — ") + text.left(NotesActions::excerptLength) + u'\n';
        ++listed;
    }
    return DesktopOutcome::success(out.isEmpty() ? QStringLiteral("No notes found.") : out);
}

DesktopOutcome read(const NotesFolder &folder, const DesktopAction &action) {
    const auto note = folder.firstNamed(argument(action, "title"));
    if (!note)
        return DesktopOutcome::success(notFound);
    return DesktopOutcome::success(note->name + u'\n' + folder.textOf(*note));
}

DesktopOutcome listRecent(const NotesFolder &folder, const DesktopAction &action) {
    const int count = action.args.value(QStringLiteral("count")).toInt();
    QString out;
    // mid stops at the end when fewer notes exist. A missing count reads as 0 and gives an empty
    // output, while -1 would list all the notes.
    for (const NotesFolder::Note &note : folder.notes().mid(0, count))
        out += note.name + u'\n';
    return DesktopOutcome::success(out);
}

} // namespace

bool LinuxNotesActions::handles(const DesktopAction &action) const {
    using namespace NotesActions;
    const QString &verb = action.verb;
    return verb == createVerb || verb == appendVerb || verb == searchVerb || verb == readVerb ||
           verb == listRecentVerb;
}

QCoro::Task<DesktopOutcome> LinuxNotesActions::perform(DesktopAction action) {
    using namespace NotesActions;
    const NotesFolder folder;
    if (action.verb == createVerb)
        co_return create(folder, action);
    if (action.verb == appendVerb)
        co_return append(folder, action);
    if (action.verb == searchVerb)
        co_return search(folder, action);
    if (action.verb == readVerb)
        co_return read(folder, action);
    if (action.verb == listRecentVerb)
        co_return listRecent(folder, action);
    co_return unsupportedOutcome(action);
}
