#include "AssistantDesk.h"

#include "automation/NaliaTools.h"
#include "core/NaliaStore.h"
#include "platform/AudioVolume.h"
#include "platform/ChildProcess.h"
#include "platform/NotesFolder.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>

using TestSupport::await;

namespace {

QString run(const QString &program, const QStringList &arguments) {
    const auto result = await(ChildProcess::run(program, arguments));
    return QString::fromUtf8(result.standardOutput).trimmed();
}

} // namespace

AssistantDesk::AssistantDesk()
    : m_volumeBefore(sinkVolume()) {
    QSignalSpy settled(&macTasks, &MacTaskCenter::statsChanged);
    settled.wait(5000);
}

AssistantDesk::~AssistantDesk() {
    if (m_volumeBefore >= 0)
        setSinkVolume(m_volumeBefore);
}

QStringList AssistantDesk::match(const QString &message) {
    return await(
        NaliaTools::executeMacCommandsIfMatched(message, music, notes, macTasks, reminders));
}

QString AssistantDesk::runTags(const QString &reply, bool alreadyRanDirectTask) {
    return await(
        NaliaTools::extractAndExecuteAITags(reply, music, notes, macTasks, alreadyRanDirectTask));
}

int AssistantDesk::sinkVolume() {
    return AudioVolume::parseVolume(
               run(QStringLiteral("pactl"),
                   {QStringLiteral("get-sink-volume"), QStringLiteral("@DEFAULT_SINK@")}))
        .value_or(-1);
}

void AssistantDesk::setSinkVolume(int percent) {
    run(QStringLiteral("pactl"),
        {QStringLiteral("set-sink-volume"), QStringLiteral("@DEFAULT_SINK@"),
         QString::number(percent) + u'%'});
}

QString AssistantDesk::colorScheme() {
    return run(QStringLiteral("gsettings"),
               {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.interface"),
                QStringLiteral("color-scheme")});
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
    for (const QJsonValue &value : stored)
        notes.append(NaliaNote::fromJson(value).value_or(NaliaNote{}));
    return notes;
}

bool AssistantDesk::exported(const QString &title) {
    return QFileInfo::exists(
        QDir(NotesFolder::defaultDir()).filePath(NotesFolder::fileNameFor(title)));
}
