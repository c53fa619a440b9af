#include "settings/ShortcutLegend.h"

#include "app/AppShortcuts.h"
#include "app/KeyFilter.h"
#include "characters/CharacterStore.h"
#include "characters/WakeWord.h"

#include <QKeySequence>

namespace {

using Command = AppShortcuts::Command;

// One row: the action, and the keys that do it (a command's, or one of the key filter's).
struct Row {
    QString action;
    QList<std::variant<Command, Qt::Key>> keys;
};

QString keyText(const std::variant<Command, Qt::Key> &key) {
    if (const auto *command = std::get_if<Command>(&key))
        return AppShortcuts::text(*command);
    return QKeySequence(std::get<Qt::Key>(key)).toString(QKeySequence::NativeText);
}

QVariantMap rowMap(const Row &row) {
    QStringList keys;
    for (const auto &key : row.keys)
        keys.append(keyText(key));
    return {{QStringLiteral("action"), row.action},
            {QStringLiteral("keys"), keys.join(QStringLiteral("  or  "))}};
}

QVariantMap section(const QString &title, const QList<Row> &rows) {
    QVariantList maps;
    for (const Row &row : rows)
        maps.append(rowMap(row));
    return {{QStringLiteral("title"), title}, {QStringLiteral("rows"), maps}};
}

} // namespace

ShortcutLegend::ShortcutLegend(QObject *parent)
    : QObject(parent) {
    for (const auto signal : {&CharacterStore::selectedIDChanged, &CharacterStore::namesChanged})
        connect(&CharacterStore::shared(), signal, this, &ShortcutLegend::sectionsChanged);
}

QVariantList ShortcutLegend::sections() const {
    const QString wakeWord =
        QStringLiteral("“Hey ") + WakeWord::name() + QStringLiteral("” wake word");
    return {
        section(QStringLiteral("Talking"),
                {{QStringLiteral("Push to talk"), {KeyFilter::pushToTalkKey, Command::PushToTalk}},
                 {QStringLiteral("Live conversation"), {Command::Live}},
                 {wakeWord, {Command::WakeWord}},
                 {QStringLiteral("Stop talking"), {Command::StopTalking, KeyFilter::stopKey}},
                 {QStringLiteral("Replay last reply"), {Command::Replay}}}),
        section(QStringLiteral("Window"),
                {{QStringLiteral("New chat"), {Command::NewChat}},
                 {QStringLiteral("Search history"), {Command::SearchHistory}},
                 {QStringLiteral("Notes Studio"), {Command::NotesStudio}},
                 {QStringLiteral("Command Center"), {Command::CommandCenter}},
                 {QStringLiteral("Sidebar"), {Command::Sidebar}},
                 {QStringLiteral("Wide / Close-up"), {Command::StageMode}},
                 {QStringLiteral("Mini window"), {Command::Mini}},
                 {QStringLiteral("Settings"), {Command::Settings}}}),
        section(QStringLiteral("Music & Notes"),
                {{QStringLiteral("Play / pause music"), {Command::Music}},
                 {QStringLiteral("Next track"), {Command::NextTrack}},
                 {QStringLiteral("Save reply as note"), {Command::SaveReply}},
                 {QStringLiteral("Copy last reply"), {Command::CopyReply}}}),
    };
}
