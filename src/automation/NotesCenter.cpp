/*
 * Keeps the user's notes in memory and in notes.json, and copies single notes out to the Notes
 * application or a folder. The list in memory leads: a change alters it, emits notesChanged and
 * then rewrites the whole file, and it stands even when the write fails. Loading happens in the
 * constructor, which deals with an unreadable file before anything is saved over it. An export
 * runs asynchronously and, if it succeeds, comes back to mark the stored note as synced.
 */
#include "automation/NotesCenter.h"

#include "automation/MacShell.h"
#include "automation/applescript/AppleScriptHost.h"
#include "automation/applescript/NotesScripts.h"
#include "core/JsonCoding.h"
#include "core/NaliaStore.h"
#include "core/TextRules.h"
#include "platform/InterruptedSaves.h"
#include "platform/PlatformWords.h"
#include "platform/StoreFile.h"

#include <QDir>
#include <QFileInfo>
#include <QFuture>
#include <QJsonDocument>
#include <QPointer>
#include <QPromise>
#include <QRegularExpression>
#include <QThreadPool>
#include <qcorofuture.h>

namespace {

// Nothing means that the bytes are not a JSON array, which load() treats as an unreadable file.
std::optional<QList<NaliaNote>> decodeNotes(const QByteArray &bytes) {
    const std::optional<QJsonValue> value = JsonCoding::parse(bytes);
    if (!value || !value->isArray())
        return std::nullopt;
    return JsonCoding::decodeList<NaliaNote>(value->toArray(), &NaliaNote::fromJson);
}

// QPromise cannot be copied, so a shared pointer lets this function and the pool's task both hold
// it. The task works on its own copies of the folder and texts, as the caller's may be gone when
// it runs.
QFuture<NotesFolder::Outcome> writeInBackground(const NotesFolder &folder, const NaliaNote &note) {
    auto promise = std::make_shared<QPromise<NotesFolder::Outcome>>();
    QFuture<NotesFolder::Outcome> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, folder, title = note.title, body = note.body] {
        promise->addResult(folder.write(title, body));
        promise->finish();
    });
    return future;
}

// On macOS the Notes application takes the note through AppleScript, run out of process; any
// output of the script, even none, means it did. Elsewhere the note becomes a file of the
// notes folder.
QCoro::Task<NotesFolder::Outcome> copyToNotesApp(NotesFolder folder, NaliaNote note) {
    if (!QFileInfo::exists(AppleScriptHost::osascriptPath))
        co_return co_await writeInBackground(folder, note);
    const std::optional<QString> output =
        co_await MacShell::runAppleScript(NotesScripts::exportNote(note.title, note.body));
    if (!output)
        co_return NotesFolder::Outcome{false, {}, QStringLiteral("Notes did not take the note.")};
    co_return NotesFolder::Outcome{true, {}, {}};
}

} // namespace

NotesCenter::NotesCenter(QObject *parent)
    : QObject(parent)
    , m_path(QDir(NaliaStore::dir()).filePath(QStringLiteral("notes.json"))) {
    // Needs m_path, so it runs after the initializers. A problem found here is signalled before
    // anyone can connect, and m_storeProblem is what preserves it.
    load();
}

void NotesCenter::load() {
    InterruptedSaves::removeBeside(m_path);
    // Tells a first run with no file, which is normal, from a file that is there but cannot be
    // read or decoded.
    const bool exists = QFileInfo::exists(m_path);
    const std::optional<QByteArray> bytes = StoreFile::read(m_path);
    std::optional<QList<NaliaNote>> decoded = bytes ? decodeNotes(*bytes) : std::nullopt;
    if (exists && !decoded)
        setAsideUnreadableFile();
    m_notes = decoded.value_or(QList<NaliaNote>());
    // Covers a missing file, one set aside and a stored []. The set-aside step has to come first,
    // because this save() writes to the same path.
    if (m_notes.isEmpty()) {
        m_notes = seedNotes();
        save();
    }
}

void NotesCenter::setAsideUnreadableFile() {
    const std::optional<QString> aside = StoreFile::moveAside(m_path);
    if (!aside) {
        // Makes save() return before it writes, so the file that could not be moved is not
        // overwritten.
        m_savingBlocked = true;
        setStoreProblem(QStringLiteral("Your notes file %1 could not be read, nor moved out of "
                                       "the way. It is left untouched, and changes to notes "
                                       "are not saved.")
                            .arg(QDir::toNativeSeparators(m_path)));
        return;
    }
    setStoreProblem(QStringLiteral("Your notes file could not be read. It was kept as %1, and "
                                   "the notes list started afresh.")
                        .arg(QDir::toNativeSeparators(*aside)));
}

void NotesCenter::setStoreProblem(const QString &problem) {
    qWarning("%s", qUtf8Printable(problem));
    m_storeProblem = problem;
    Q_EMIT storeProblemChanged();
}

bool NotesCenter::save() {
    if (m_savingBlocked)
        return false;
    const QByteArray bytes = JsonCoding::toJsonWithEscapedSlashes(
        QJsonDocument(JsonCoding::encodeList(m_notes)), QJsonDocument::Indented);
    QString error;
    if (!StoreFile::writeAtomically(m_path, bytes, &error)) {
        setStoreProblem(QStringLiteral("Your notes could not be saved to %1: %2")
                            .arg(QDir::toNativeSeparators(m_path), error));
        return false;
    }
    return true;
}

// The new note goes to the front, ahead of pinned ones, until togglePin() next sorts the list.
void NotesCenter::add(const NaliaNote &note) {
    m_notes.prepend(note);
    Q_EMIT notesChanged();
    save();
}

// False means just that no stored note has this id, not that saving failed. The note replaces the
// stored one as given and keeps its position.
bool NotesCenter::update(const NaliaNote &note) {
    const qsizetype index = indexOf(note.id);
    if (index < 0)
        return false;
    m_notes[index] = note;
    Q_EMIT notesChanged();
    save();
    return true;
}

void NotesCenter::togglePin(const NaliaNote &note) {
    const qsizetype index = indexOf(note.id);
    if (index < 0)
        return;
    // Flips the stored note's state, not that of the argument, which may be an older copy. The
    // index no longer holds once the list is sorted.
    m_notes[index].isPinned = !m_notes[index].isPinned;
    sortPinnedFirst();
    Q_EMIT notesChanged();
    save();
}

void NotesCenter::deleteNote(const NaliaNote &note) {
    m_notes.removeIf([&note](const NaliaNote &stored) { return stored.id == note.id; });
    Q_EMIT notesChanged();
    save();
}

// Pinned first; within each part the latest change first; ties keep their order.
void NotesCenter::sortPinnedFirst() {
    std::stable_sort(m_notes.begin(), m_notes.end(), [](const NaliaNote &a, const NaliaNote &b) {
        if (a.isPinned != b.isPinned)
            return a.isPinned;
        return a.updatedAt > b.updatedAt;
    });
}

qsizetype NotesCenter::indexOf(const QUuid &id) const {
    const auto found = std::find_if(m_notes.cbegin(), m_notes.cend(),
                                    [&id](const NaliaNote &note) { return note.id == id; });
    return found == m_notes.cend() ? -1 : found - m_notes.cbegin();
}

QCoro::Task<NotesFolder::Outcome> NotesCenter::exportToAppleNotes(NaliaNote note) {
    // The center may be destroyed while the copy runs, so no member may be touched after the wait
    // until self is checked.
    QPointer<NotesCenter> self(this);
    const NotesFolder::Outcome outcome = co_await copyToNotesApp(m_folder, note);
    if (!self)
        co_return outcome;
    if (outcome.ok)
        markSynced(note.id);
    Q_EMIT exportFinished(note.id, outcome.ok, outcome.ok ? outcome.path : outcome.error);
    co_return outcome;
}

// Looks the note up again by id, since the list may have been reordered or the note deleted during
// the export.
void NotesCenter::markSynced(const QUuid &id) {
    const qsizetype index = indexOf(id);
    if (index < 0)
        return;
    m_notes[index].syncedToAppleNotes = true;
    Q_EMIT notesChanged();
    save();
}

QString NotesCenter::inferTitle(const QString &text) {
    static const QRegularExpression whitespace(QStringLiteral("\\s+"));
    const QStringList words = text.split(whitespace, Qt::SkipEmptyParts);
    // Six words at most: "call the dentist!" becomes "Call the dentist", and text of nothing but
    // spaces or punctuation becomes "Quick Note".
    QString title = words.mid(0, 6).join(QLatin1Char(' '));
    title = TextRules::trimEnds(title, [](QChar c) { return c.isPunct(); });
    if (title.isEmpty())
        return QStringLiteral("Quick Note");
    title[0] = title.at(0).toUpper();
    return title;
}

QList<NaliaNote> NotesCenter::seedNotes() {
    NaliaNote guide =
        NaliaNote::make(QStringLiteral("Voice Commands with Nalia"),
                        PlatformWords::said(QStringLiteral(
                            "Say \"Hey Nalia, play chill music\", \"Nalia take a note: meeting at "
                            "4pm\", \"open Safari\", or \"set volume to 65%\".")),
                        QStringLiteral("Guide"));
    // Pinned and listed first, so the list starts in the order sortPinnedFirst() would give.
    guide.isPinned = true;
    const NaliaNote ideas =
        NaliaNote::make(QStringLiteral("Project Ideas & Tasks"),
                        PlatformWords::said(QStringLiteral(
                            "Ask Nalia to jot down thoughts hands-free anytime\u2014she saves them "
                            "here and can sync them straight to Apple Notes.")),
                        QStringLiteral("Idea"));
    return {guide, ideas};
}
