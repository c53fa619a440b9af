#include "fulllayout/PanelMemoryModel.h"

#include "controller/NaliaController.h"
#include "core/MemoryFactListModel.h"
#include "core/NaliaStore.h"
#include "platform/PlatformWords.h"

#include <QFileInfo>

PanelMemoryModel::PanelMemoryModel(QObject *parent)
    : ControllerViewModel(parent) {
}

PanelMemoryModel::PanelMemoryModel(NaliaController &controller, QObject *parent)
    : PanelMemoryModel(parent) {
    setController(&controller);
}

void PanelMemoryModel::bind(NaliaController &controller) {
    connect(controller.memoryModel(), &MemoryFactListModel::countChanged, this,
            &PanelMemoryModel::hasFactsChanged);
}

MemoryFactListModel *PanelMemoryModel::facts() const {
    return controller() ? controller()->memoryModel() : nullptr;
}

bool PanelMemoryModel::hasFacts() const {
    return controller() && !controller()->memory().isEmpty();
}

QString PanelMemoryModel::footer() {
    return PlatformWords::said(QStringLiteral("Stored only on this Mac: ")) +
           QFileInfo(NaliaStore::memoryPath()).absoluteFilePath();
}

void PanelMemoryModel::add(const QString &text) {
    controller()->addMemory(text);
}

void PanelMemoryModel::edit(const QString &factId, const QString &text) {
    controller()->updateMemory(factId, text);
}

void PanelMemoryModel::remove(const QString &factId) {
    controller()->deleteMemory(factId);
}
