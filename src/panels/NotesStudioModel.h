#pragma once

#include "controller/ControllerViewModel.h"

#include "automation/NaliaNote.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

class NoteFilterModel;

Q_MOC_INCLUDE("panels/NoteFilterModel.h")

// What the notes studio shows and does: the composer's title and body, dictation into the
// body, saving a note and copying it to the notes application, the search over the notes, and
// the actions of a note's row. One lives as long as the panel shows, so the panel starts with
// empty fields each time.
class NotesStudioModel : public ControllerViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString newTitle READ newTitle WRITE setNewTitle NOTIFY newTitleChanged)
    Q_PROPERTY(QString newBody READ newBody WRITE setNewBody NOTIFY newBodyChanged)
    // A body of only spaces and line breaks cannot be saved.
    Q_PROPERTY(bool canSave READ canSave NOTIFY newBodyChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    Q_PROPERTY(NoteFilterModel *notes READ notes CONSTANT)

public:
    explicit NotesStudioModel(QObject *parent = nullptr);
    ~NotesStudioModel() override;

    QString newTitle() const { return m_newTitle; }
    void setNewTitle(const QString &title);
    QString newBody() const { return m_newBody; }
    void setNewBody(const QString &body);
    bool canSave() const { return !m_newBody.trimmed().isEmpty(); }
    QString search() const { return m_search; }
    void setSearch(const QString &search);
    NoteFilterModel *notes() const { return m_notes; }

    // Starts a dictation whose transcript is added to the body (a running one is replaced).
    Q_INVOKABLE void dictate();
    // Keeps the composed note first in the list, empties the composer, copies the note to the
    // notes application and then says how that went.
    Q_INVOKABLE void save();
    // Actions of a note's row, by its id; an unknown id does nothing.
    Q_INVOKABLE void togglePin(const QString &noteId);
    Q_INVOKABLE void readAloud(const QString &noteId);
    Q_INVOKABLE void copy(const QString &noteId);
    Q_INVOKABLE void remove(const QString &noteId);
    // Copies the note to the notes application and then says how that went.
    Q_INVOKABLE void sendToNotesApp(const QString &noteId);
    Q_INVOKABLE void openNotesApp();

    // The body after a dictated transcript: the transcript alone, or added after one space.
    static QString withTranscript(const QString &body, const QString &transcript);

Q_SIGNALS:
    void newTitleChanged();
    void newBodyChanged();
    void searchChanged();

private:
    void bind(NaliaController &controller) override;
    std::optional<NaliaNote> storedNote(const QString &noteId) const;
    void takeNotes();
    // Only a finished copy earns the success toast; a failed one says what went wrong.
    static QCoro::Task<> exportAndReport(QPointer<NaliaController> controller, NaliaNote note,
                                         QString success, QString failure);

    QString m_newTitle;
    QString m_newBody;
    QString m_search;
    NoteFilterModel *m_notes;
};
