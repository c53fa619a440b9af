#include "fulllayout/NotesWidgetModel.h"

#include "automation/MacTaskCenter.h"
#include "automation/NotesCenter.h"
#include "core/NaliaController.h"

#include <QPointer>
#include <algorithm>

void NotesWidgetModel::attach(NaliaController &controller, QObject *context) {
    connect(controller.notes(), &NotesCenter::notesChanged, context,
            [this] { Q_EMIT notesChanged(); });
    Q_EMIT notesChanged();
}

QVariantList NotesWidgetModel::recentNotes() const {
    QVariantList rows;
    if (!controller())
        return rows;
    const QList<NaliaNote> &notes = controller()->notes()->notes();
    for (qsizetype i = 0; i < std::min<qsizetype>(notes.size(), shownNotes); ++i)
        rows.append(QVariant::fromValue(notes[i]));
    return rows;
}

QString NotesWidgetModel::allLabel() const {
    const qsizetype count = controller() ? controller()->notes()->notes().size() : 0;
    return QStringLiteral("All (") + QString::number(count) + QLatin1Char(')');
}

bool NotesWidgetModel::canSave(const QString &text) {
    return !text.trimmed().isEmpty();
}

bool NotesWidgetModel::submit(const QString &text) {
    if (!controller() || !canSave(text))
        return false;
    save(text);
    return true;
}

QCoro::Task<> NotesWidgetModel::save(QString text) {
    QPointer<NaliaController> controller = this->controller();
    const QString body = text.trimmed();
    if (!controller || body.isEmpty())
        co_return;
    const NaliaNote note =
        NaliaNote::make(NotesCenter::inferTitle(body), body, QStringLiteral("Quick Note"));
    controller->notes()->add(note);
    const NotesFolder::Outcome copied = co_await controller->notes()->exportToAppleNotes(note);
    if (!controller)
        co_return;
    const QString title = QStringLiteral("Saved Note: ") + note.title;
    if (copied.ok) {
        controller->macTasks()->logTask(QStringLiteral("note.text.badge.plus"), title,
                                        QStringLiteral("Synced to Apple Notes"));
        controller->flash(QStringLiteral("📝 Saved note & synced to Apple Notes"));
    } else {
        controller->macTasks()->logTask(MacTaskCenter::warningIcon, title,
                                        QStringLiteral("Not synced to Apple Notes: ") +
                                            copied.error);
        controller->flash(QStringLiteral("📝 Saved note — couldn't sync to Apple Notes"));
    }
}
