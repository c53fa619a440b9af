/*
 * Maps the fields of a task record to the roles that QML reads by name, while the base class holds
 * the records and finds the one for an index. A new role needs an entry in both data and
 * roleNames.
 */
#include "panels/TaskLogModel.h"

#include "core/LocalizedDates.h"

TaskLogModel::TaskLogModel(QObject *parent)
    : RecordListModel(parent) {
}

QVariant TaskLogModel::data(const QModelIndex &index, int role) const {
    // Null when there is no record for the index, which gives an empty value.
    const MacTaskItem *task = recordAt(index);
    if (!task)
        return {};
    switch (role) {
    case TaskIdRole:
        return task->id.toString(QUuid::WithoutBraces);
    case IconRole:
        return task->icon;
    case TitleRole:
        return task->title;
    case DetailRole:
        return task->detail;
    case TimeRole:
        return LocalizedDates::shortTime(task->timestamp);
    default:
        return {};
    }
}

QHash<int, QByteArray> TaskLogModel::roleNames() const {
    return {{TaskIdRole, "taskId"},
            {IconRole, "icon"},
            {TitleRole, "title"},
            {DetailRole, "detail"},
            {TimeRole, "time"}};
}
