#pragma once

#include "controller/ControllerViewModel.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

class MemoryFactListModel;
Q_MOC_INCLUDE("core/MemoryFactListModel.h")

// The Memory tab: the facts the companion remembers, an entry to add one (the controller trims
// it and ignores one too short or already known) and the removal of any of them.
class MemoryTabModel : public ControllerViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString newFact READ newFact WRITE setNewFact NOTIFY newFactChanged)
    // Whether the entry holds more than blanks within its line.
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY newFactChanged)
    // The controller's list; none until the controller is given.
    Q_PROPERTY(MemoryFactListModel *facts READ facts NOTIFY controllerChanged)

public:
    explicit MemoryTabModel(QObject *parent = nullptr);
    explicit MemoryTabModel(NaliaController &controller, QObject *parent = nullptr);

    QString newFact() const { return m_newFact; }
    void setNewFact(const QString &text);
    bool canAdd() const;
    MemoryFactListModel *facts() const;

    // Hands the entry, trimmed, to the controller and empties it; an entry of blanks and line
    // breaks alone is left as it is.
    Q_INVOKABLE void addFact();
    Q_INVOKABLE void deleteFact(const QString &id);

Q_SIGNALS:
    void newFactChanged();

private:
    QString m_newFact;
};
