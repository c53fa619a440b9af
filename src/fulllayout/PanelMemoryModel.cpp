#include "fulllayout/PanelMemoryModel.h"

#include "core/NaliaController.h"
#include "core/NaliaStore.h"
#include "fulllayout/MemoryFactListModel.h"

#include <QFileInfo>

PanelMemoryModel::PanelMemoryModel(QObject *parent)
    : ControllerViewModel(parent)
    , m_facts(new MemoryFactListModel(this)) {
}

void PanelMemoryModel::attach(NaliaController &controller, QObject *context) {
    connect(&controller, &NaliaController::memoryChanged, context, [this] { showFacts(); });
    showFacts();
}

void PanelMemoryModel::showFacts() {
    const bool wasEmpty = isEmpty();
    m_facts->setFacts(controller()->memory());
    if (isEmpty() != wasEmpty)
        Q_EMIT isEmptyChanged();
}

bool PanelMemoryModel::isEmpty() const {
    return m_facts->facts().isEmpty();
}

QString PanelMemoryModel::footer() {
    return QStringLiteral("Stored only on this Mac: ") +
           QFileInfo(NaliaStore::memoryPath()).absoluteFilePath();
}

void PanelMemoryModel::add(const QString &text) {
    if (controller())
        controller()->addMemory(text);
}

void PanelMemoryModel::edit(const QString &factId, const QString &text) {
    if (controller())
        controller()->updateMemory(factId, text);
}

void PanelMemoryModel::remove(const QString &factId) {
    if (controller())
        controller()->deleteMemory(factId);
}
