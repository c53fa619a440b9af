/*
 * Holds the text being typed and passes additions and removals to the controller, whose list model
 * it exposes directly. newFactChanged drives both the entry and the state of "Add".
 */
#include "settings/MemoryTabModel.h"

#include "controller/NaliaController.h"

MemoryTabModel::MemoryTabModel(QObject *parent)
    : ControllerViewModel(parent) {
}

MemoryTabModel::MemoryTabModel(NaliaController &controller, QObject *parent)
    : MemoryTabModel(parent) {
    setController(&controller);
}

// Unchanged text is not announced, which also keeps a two-way binding from going round in circles.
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
    // isSpace() is true for line breaks too, hence the separate lookup that lets them count.
    return std::any_of(m_newFact.begin(), m_newFact.end(),
                       [](QChar c) { return !c.isSpace() || lineBreaks.contains(c); });
}

MemoryFactListModel *MemoryTabModel::facts() const {
    return controller() ? controller()->memoryModel() : nullptr;
}

void MemoryTabModel::addFact() {
    const QString trimmed = m_newFact.trimmed();
    if (trimmed.isEmpty())
        return;
    controller()->addMemory(trimmed);
    // Goes through the setter so that the signal clears the entry on screen and canAdd is read
    // again.
    setNewFact(QString());
}

void MemoryTabModel::deleteFact(const QString &id) {
    controller()->deleteMemory(id);
}
