#pragma once

#include "automation/MacTaskCenter.h"
#include "automation/MusicCenter.h"
#include "automation/NotesCenter.h"
#include "automation/ReminderCenter.h"
#include "support/QtPrinters.h"
#include "support/RecordingOpener.h"

#include <QString>
#include <QStringList>

// The four centres the offline matcher and the reply's action tags act through, on the test
// desktop: a task centre whose first reading has landed, the recording opener in place of the
// browser, and the output volume of the shared sink put back as it was when the desk goes.
class AssistantDesk {
public:
    AssistantDesk();
    ~AssistantDesk();

    QStringList match(const QString &message);
    QString runTags(const QString &reply, bool alreadyRanDirectTask = false);

    // Titles of the task log, newest first.
    QStringList logTitles() const;
    // The notes as the store file holds them now.
    static QList<NaliaNote> storedNotes();
    // Whether the notes folder holds a Markdown copy of a note of that title.
    static bool exported(const QString &title);

    RecordingOpener opener;
    MusicCenter music;
    NotesCenter notes;
    ReminderCenter reminders;
    MacTaskCenter macTasks;

private:
    int m_volumeBefore;
};
