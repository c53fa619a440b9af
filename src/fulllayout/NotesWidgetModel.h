#pragma once

#include "controller/ControllerViewModel.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class RecentNotesModel;
Q_MOC_INCLUDE("fulllayout/RecentNotesModel.h")

// The notes card of the dock: the number of notes, a quick note saved at the top of the list
// and copied to the notes application, and the first two notes. The confirmation waits for
// the copy: it says whether the note reached the notes application.
class NotesWidgetModel : public ControllerViewModel {
    Q_OBJECT
    QML_ELEMENT
    // "All (3)".
    Q_PROPERTY(QString allLabel READ allLabel NOTIFY notesChanged)
    // The first two notes, in the stored order.
    Q_PROPERTY(RecentNotesModel *recentNotes READ recentNotes CONSTANT)

public:
    static constexpr int shownNotes = 2;

    explicit NotesWidgetModel(QObject *parent = nullptr);
    explicit NotesWidgetModel(NaliaController &controller, QObject *parent = nullptr);

    QString allLabel() const;
    RecentNotesModel *recentNotes() const { return m_recentNotes; }

    // Whether the text holds more than blanks.
    Q_INVOKABLE static bool canSave(const QString &text);
    // Saves the text as a quick note when it holds more than blanks, and answers whether it
    // did (the field is then emptied); the copy to the notes application follows.
    Q_INVOKABLE bool submit(const QString &text);
    // Saves and copies the note; finishes once the copy's outcome is logged and shown.
    QCoro::Task<> save(QString text);

Q_SIGNALS:
    void notesChanged();

private:
    void bind(NaliaController &controller) override;
    void showRecent();

    RecentNotesModel *m_recentNotes;
};
