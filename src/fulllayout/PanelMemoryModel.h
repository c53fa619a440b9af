#pragma once

#include "controller/ControllerViewModel.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

class MemoryFactListModel;
Q_MOC_INCLUDE("core/MemoryFactListModel.h")

// The Memory tab of the settings panel: the remembered facts, each edited in place (every
// change saved at once) or deleted, a new fact added, and where the facts are kept.
class PanelMemoryModel : public ControllerViewModel {
    Q_OBJECT
    QML_ELEMENT
    // The controller's list; none until the controller is given.
    Q_PROPERTY(MemoryFactListModel *facts READ facts NOTIFY controllerChanged)
    Q_PROPERTY(bool hasFacts READ hasFacts NOTIFY hasFactsChanged)
    // "Stored only on this Mac: " and the memory file's absolute path.
    Q_PROPERTY(QString footer READ footer CONSTANT)

public:
    explicit PanelMemoryModel(QObject *parent = nullptr);
    explicit PanelMemoryModel(NaliaController &controller, QObject *parent = nullptr);

    MemoryFactListModel *facts() const;
    bool hasFacts() const;
    static QString footer();

    // Hands the text, as typed, to the controller, which keeps it only when it is a new fact
    // of three characters or more once trimmed.
    Q_INVOKABLE void add(const QString &text);
    Q_INVOKABLE void edit(const QString &factId, const QString &text);
    Q_INVOKABLE void remove(const QString &factId);

Q_SIGNALS:
    void hasFactsChanged();

private:
    void bind(NaliaController &controller) override;
};
