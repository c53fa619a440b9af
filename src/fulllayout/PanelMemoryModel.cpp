#include "fulllayout/PanelMemoryModel.h"

#include "controller/NaliaController.h"
#include "core/NaliaStore.h"
#include "fulllayout/MemoryFactListModel.h"
#include "platform/PlatformWords.h"

#include <QFileInfo>

PanelMemoryModel::PanelMemoryModel(QObject *parent)
    : PanelMemoryModel(NaliaController::shared(), parent) {
}

PanelMemoryModel::PanelMemoryModel(NaliaController &controller, QObject *parent)
    : QObject(parent)
    , m_controller(controller)
    , m_facts(new MemoryFactListModel(this)) {
    connect(&controller, &NaliaController::memoryChanged, this, [this] { showFacts(); });
    showFacts();
}

void PanelMemoryModel::showFacts() {
    const bool wasEmpty = isEmpty();
    m_facts->setFacts(m_controller.memory());
    if (isEmpty() != wasEmpty)
        Q_EMIT isEmptyChanged();
}

bool PanelMemoryModel::isEmpty() const {
    return m_facts->facts().isEmpty();
}

QString PanelMemoryModel::footer() {
    return PlatformWords::said(QStringLiteral("Stored only on this Mac: ")) +
           QFileInfo(NaliaStore::memoryPath()).absoluteFilePath();
}

void PanelMemoryModel::add(const QString &text) {
    m_controller.addMemory(text);
}

void PanelMemoryModel::edit(const QString &factId, const QString &text) {
    m_controller.updateMemory(factId, text);
}

void PanelMemoryModel::remove(const QString &factId) {
    m_controller.deleteMemory(factId);
}
