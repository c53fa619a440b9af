#pragma once

#include "automation/MacTaskItem.h"
#include "core/RecordListModel.h"

#include <QtQml/qqmlregistration.h>

// Rows of the task log, in the order given: "taskId", "icon", "title", "detail" and "time" (the
// time of day as the user's locale writes it when read).
class TaskLogModel : public RecordListModel<MacTaskItem> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The command center fills its own task log.")

public:
    enum Role { TaskIdRole = Qt::UserRole + 1, IconRole, TitleRole, DetailRole, TimeRole };

    explicit TaskLogModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setTasks(const QList<MacTaskItem> &tasks) { setRecords(tasks); }
};
