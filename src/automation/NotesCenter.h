#pragma once

#include "automation/NaliaNote.h"
#include "platform/NotesFolder.h"

#include <QCoroTask>
#include <QList>
#include <QObject>

// The user's notes: the list the views show, kept in notes.json in the store folder,
// pinned notes first. A note can be copied to the desktop's notes application.
//
// A notes.json that cannot be read or decoded is never written over: it is moved aside
// (renamed with a time stamp) and the user is told; if even that fails, nothing is saved.
class NotesCenter : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString storeProblem READ storeProblem NOTIFY storeProblemChanged)

public:
    // Loads notes.json; an empty or missing file gives the two seed notes.
    explicit NotesCenter(QObject *parent = nullptr);

    const QList<NaliaNote> &notes() const { return m_notes; }
    // Empty, or what went wrong with notes.json, in words for the user.
    QString storeProblem() const { return m_storeProblem; }

    // Puts a new note at the top of the list (before pinned ones too) and saves.
    Q_INVOKABLE void add(const NaliaNote &note);
    // Replaces the stored note with the same id and saves; false when there is none.
    Q_INVOKABLE bool update(const NaliaNote &note);
    // Flips the pin of the stored note with the same id, re-sorts and saves.
    Q_INVOKABLE void togglePin(const NaliaNote &note);
    Q_INVOKABLE void deleteNote(const NaliaNote &note);
    // Writes the whole list to notes.json; false when it could not.
    bool save();

    // Copies the note as it is now to the notes application, off the main thread: a new note
    // in Notes on macOS, a new Markdown file in the notes folder elsewhere. On success the
    // stored note (if it still exists) is marked as synced. Either way `exportFinished`
    // reports the outcome.
    QCoro::Task<NotesFolder::Outcome> exportToAppleNotes(NaliaNote note);

    // The first six words of a dictated text, as a title; "Quick Note" when there are none.
    static QString inferTitle(const QString &text);
    // The two notes a new notes list starts with.
    static QList<NaliaNote> seedNotes();

Q_SIGNALS:
    void notesChanged();
    void storeProblemChanged();
    // `detail` is the file written, or what went wrong.
    void exportFinished(const QUuid &id, bool ok, const QString &detail);

private:
    void load();
    void setAsideUnreadableFile();
    void setStoreProblem(const QString &problem);
    void markSynced(const QUuid &id);
    void sortPinnedFirst();
    qsizetype indexOf(const QUuid &id) const;

    QString m_path;
    QList<NaliaNote> m_notes;
    NotesFolder m_folder;
    QString m_storeProblem;
    bool m_savingBlocked = false;
};
