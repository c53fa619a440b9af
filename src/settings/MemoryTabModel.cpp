#include "settings/MemoryTabModel.h"

#include "controller/NaliaController.h"

MemoryTabModel::MemoryTabModel(QObject *parent)
    : MemoryTabModel(NaliaController::shared(), parent) {
}

MemoryTabModel::MemoryTabModel(NaliaController &controller, QObject *parent)
    : QObject(parent)
    , m_controller(controller) {
    connect(&controller, &NaliaController::memoryChanged, this, &MemoryTabModel::factsChanged);
}

void MemoryTabModel::setNewFact(const QString &text) {
    if (text == m_newFact)
        return;
    m_newFact = text;
    Q_EMIT newFactChanged();
}

// Line breaks do not count as blank here: an entry of a line break still enables "Add",
// which then adds nothing.
bool MemoryTabModel::canAdd() const {
    static const QString lineBreaks = QStringLiteral("\n\r\v\f\u0085\u2028\u2029");
    return std::any_of(m_newFact.begin(), m_newFact.end(),
                       [](QChar c) { return !c.isSpace() || lineBreaks.contains(c); });
}

QVariantList MemoryTabModel::facts() const {
    return m_controller.memoryForView();
}

void MemoryTabModel::addFact() {
    const QString trimmed = m_newFact.trimmed();
    if (trimmed.isEmpty())
        return;
    m_controller.addMemory(trimmed);
    setNewFact(QString());
}

void MemoryTabModel::deleteFact(const QString &id) {
    m_controller.deleteMemory(id);
}
