/*
 * Runs messages and reply tags against the desk's centres and reads back what they left in the
 * log, the store file and the notes folder. The asynchronous calls are awaited here, so a test can
 * check the effects as soon as a method returns.
 */
#include "AssistantDesk.h"
#include "support/DesktopFixtures.h"

#include "automation/NaliaTools.h"
#include "core/NaliaStore.h"
#include "platform/NotesFolder.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>

using TestSupport::await;

AssistantDesk::AssistantDesk()
    : m_volumeBefore(DesktopFixtures::sinkVolume()) {
    // Waits for the first reading of the system state, at most five seconds, so that tests do not
    // see the centre's initial values.
    QSignalSpy settled(&macTasks, &MacTaskCenter::statsChanged);
    settled.wait(5000);
}

AssistantDesk::~AssistantDesk() {
    // A negative value means no volume could be read, so there is nothing to put back.
    if (m_volumeBefore >= 0)
        DesktopFixtures::setSinkVolume(m_volumeBefore);
}

QStringList AssistantDesk::match(const QString &message) {
    return await(
        NaliaTools::executeMacCommandsIfMatched(message, music, notes, macTasks, reminders));
}

QString AssistantDesk::runTags(const QString &reply, bool alreadyRanDirectTask) {
    const NaliaTools::ActionTags tags = NaliaTools::takeActionTags(reply);
    // Tags are taken out in either case; the flag only keeps their actions from being performed.
    if (!alreadyRanDirectTask)
        await(NaliaTools::performActionTags(tags.actions, music, notes, macTasks));
    return tags.cleaned;
}

QStringList AssistantDesk::logTitles() const {
    QStringList titles;
    for (const MacTaskItem &item : macTasks.recentTasks())
        titles.append(item.title);
    return titles;
}

QList<NaliaNote> AssistantDesk::storedNotes() {
    const QJsonArray stored =
        QJsonDocument::fromJson(
            TestSupport::readFile(QDir(NaliaStore::dir()).filePath(QStringLiteral("notes.json"))))
            .array();
    QList<NaliaNote> notes;
    // An unreadable entry becomes an empty note instead of being skipped, so positions still match
    // the file. A missing or broken file gives an empty list.
    for (const QJsonValue &value : stored)
        notes.append(NaliaNote::fromJson(value).value_or(NaliaNote{}));
    return notes;
}

bool AssistantDesk::exported(const QString &title) {
    // The name comes from the same helper the notes folder offers, and only the file's existence
    // is checked.
    return QFileInfo::exists(
        QDir(NotesFolder::defaultDir()).filePath(NotesFolder::fileNameFor(title)));
}
