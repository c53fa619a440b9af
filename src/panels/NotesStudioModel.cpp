/*
 * Connects the composer, the search and the row actions of the notes panel to the controller's
 * notes, voice and task centers. The notes center owns the notes: its change signal refills the
 * filter model through takeNotes, so actions alter the center and never the rows directly. Row
 * actions first look up the note by its id in storedNote. Saving and sending share
 * exportAndReport, a static coroutine that can finish after the panel has closed.
 */
#include "panels/NotesStudioModel.h"

#include "automation/MacTaskCenter.h"
#include "automation/NotesCenter.h"
#include "controller/NaliaController.h"
#include "panels/NoteFilterModel.h"
#include "platform/PlatformWords.h"
#include "voice/SpeechManager.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>

NotesStudioModel::NotesStudioModel(QObject *parent)
    : ControllerViewModel(parent)
    , m_notes(new NoteFilterModel(this)) {
}

NotesStudioModel::~NotesStudioModel() = default;

void NotesStudioModel::bind(NaliaController &controller) {
    connect(controller.notes(), &NotesCenter::notesChanged, this, &NotesStudioModel::takeNotes);
    takeNotes();
}

void NotesStudioModel::takeNotes() {
    // Hands over the whole list each time; the filter model applies the current search itself.
    m_notes->setNotes(controller() ? controller()->notes()->notes() : QList<NaliaNote>());
}

void NotesStudioModel::setNewTitle(const QString &title) {
    if (title == m_newTitle)
        return;
    m_newTitle = title;
    Q_EMIT newTitleChanged();
}

void NotesStudioModel::setNewBody(const QString &body) {
    if (body == m_newBody)
        return;
    m_newBody = body;
    Q_EMIT newBodyChanged();
}

void NotesStudioModel::setSearch(const QString &search) {
    if (search == m_search)
        return;
    m_search = search;
    // The rows are filtered before the signal, so whoever hears searchChanged finds them already
    // matching.
    m_notes->setSearch(search);
    Q_EMIT searchChanged();
}

QString NotesStudioModel::withTranscript(const QString &body, const QString &transcript) {
    // The space is added whatever the body ends with: "Buy" and "milk" give "Buy milk", while an
    // empty body gives just "milk".
    return body.isEmpty() ? transcript : body + u' ' + transcript;
}

void NotesStudioModel::dictate() {
    if (!controller())
        return;
    // The voice engine keeps one dictation: starting another drops this handler unanswered.
    controller()->speech()->listener()->startListening(
        [self = QPointer<NotesStudioModel>(this)](const QString &transcript) {
            // The body is read when the transcript arrives, so text typed during the dictation is
            // kept. The guarded pointer covers a panel closed before then.
            if (self)
                self->setNewBody(withTranscript(self->m_newBody, transcript));
        });
}

void NotesStudioModel::save() {
    const QString body = m_newBody.trimmed();
    if (!controller() || body.isEmpty())
        return;
    const QString title = m_newTitle.trimmed();
    // A blank title is inferred from the trimmed body. The note is complete before the fields are
    // emptied below, and the same note is both stored and exported.
    const NaliaNote note = NaliaNote::make(title.isEmpty() ? NotesCenter::inferTitle(body) : title,
                                           body, QStringLiteral("Studio Note"));
    controller()->notes()->add(note);
    setNewTitle(QString());
    setNewBody(QString());
    exportAndReport(controller(), note,
                    PlatformWords::said(QStringLiteral("📝 Saved & synced to Apple Notes")),
                    PlatformWords::said(
                        QStringLiteral("Note saved in Nalia, but not synced to Apple Notes: ")));
}

// Holds its own copies of the note and texts, since the caller's are gone or changed by the time
// the export ends. It uses no member of the panel, so the toast appears even after the panel
// closes, provided the controller remains.
QCoro::Task<> NotesStudioModel::exportAndReport(QPointer<NaliaController> controller,
                                                NaliaNote note, QString success, QString failure) {
    const NotesFolder::Outcome outcome = co_await controller->notes()->exportToAppleNotes(note);
    if (controller)
        controller->flash(outcome.ok ? success : failure + outcome.error);
}

// Returns a copy, so the row actions don't depend on an element of a list they may be changing. A
// value also means the controller was there, which is why they use controller() without a test of
// their own.
std::optional<NaliaNote> NotesStudioModel::storedNote(const QString &noteId) const {
    if (!controller())
        return std::nullopt;
    const QUuid id(noteId);
    const QList<NaliaNote> &notes = controller()->notes()->notes();
    const auto found = std::find_if(notes.cbegin(), notes.cend(),
                                    [&id](const NaliaNote &note) { return note.id == id; });
    // Text that is no valid id parses to the null id, which is refused here outright.
    if (id.isNull() || found == notes.cend())
        return std::nullopt;
    return *found;
}

void NotesStudioModel::togglePin(const QString &noteId) {
    if (const auto note = storedNote(noteId))
        controller()->notes()->togglePin(*note);
}

void NotesStudioModel::readAloud(const QString &noteId) {
    if (const auto note = storedNote(noteId))
        controller()->speech()->speak(note->title + QStringLiteral(". ") + note->body,
                                      NaliaEmotion::confident);
}

void NotesStudioModel::copy(const QString &noteId) {
    if (const auto note = storedNote(noteId)) {
        // The clipboard gets the title on its own line, then the body.
        QGuiApplication::clipboard()->setText(note->title + u'\n' + note->body);
        controller()->flash(QStringLiteral("Copied note"));
    }
}

void NotesStudioModel::remove(const QString &noteId) {
    if (const auto note = storedNote(noteId))
        controller()->notes()->deleteNote(*note);
}

void NotesStudioModel::sendToNotesApp(const QString &noteId) {
    if (const auto note = storedNote(noteId))
        exportAndReport(controller(), *note,
                        PlatformWords::said(QStringLiteral("Sent to Apple Notes")),
                        PlatformWords::said(QStringLiteral("Couldn't send to Apple Notes: ")));
}

void NotesStudioModel::openNotesApp() {
    if (controller())
        controller()->macTasks()->openApp(QStringLiteral("Notes"));
}
