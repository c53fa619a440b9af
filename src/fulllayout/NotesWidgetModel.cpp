#include "fulllayout/NotesWidgetModel.h"

#include "automation/MacTaskCenter.h"
#include "automation/NotesCenter.h"
#include "controller/NaliaController.h"
#include "fulllayout/RecentNotesModel.h"
#include "platform/PlatformWords.h"

#include <QPointer>
#include <algorithm>

NotesWidgetModel::NotesWidgetModel(QObject *parent)
    : ControllerViewModel(parent)
    , m_recentNotes(new RecentNotesModel(this)) {
}

NotesWidgetModel::NotesWidgetModel(NaliaController &controller, QObject *parent)
    : NotesWidgetModel(parent) {
    setController(&controller);
}

void NotesWidgetModel::bind(NaliaController &controller) {
    connect(controller.notes(), &NotesCenter::notesChanged, this, [this] {
        showRecent();
        Q_EMIT notesChanged();
    });
    showRecent();
}

void NotesWidgetModel::showRecent() {
    const QList<NaliaNote> &notes = controller()->notes()->notes();
    m_recentNotes->setNotes(notes.first(std::min<qsizetype>(notes.size(), shownNotes)));
}

QString NotesWidgetModel::allLabel() const {
    if (!controller())
        return {};
    const qsizetype count = controller()->notes()->notes().size();
    return QStringLiteral("All (") + QString::number(count) + QLatin1Char(')');
}

bool NotesWidgetModel::canSave(const QString &text) {
    return !text.trimmed().isEmpty();
}

bool NotesWidgetModel::submit(const QString &text) {
    if (!canSave(text))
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
        controller->macTasks()->logTask(
            QStringLiteral("note.text.badge.plus"), title,
            PlatformWords::said(QStringLiteral("Synced to Apple Notes")));
        controller->flash(
            PlatformWords::said(QStringLiteral("📝 Saved note & synced to Apple Notes")));
    } else {
        controller->macTasks()->logTask(
            MacTaskCenter::warningIcon, title,
            PlatformWords::said(QStringLiteral("Not synced to Apple Notes: ")) + copied.error);
        controller->flash(
            PlatformWords::said(QStringLiteral("📝 Saved note — couldn't sync to Apple Notes")));
    }
}
