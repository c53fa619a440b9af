#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class NaliaController;

class MemoryFactListModel;
Q_MOC_INCLUDE("fulllayout/MemoryFactListModel.h")

// The Memory tab of the settings panel: the remembered facts, each edited in place (every
// change saved at once) or deleted, a new fact added, and where the facts are kept.
class PanelMemoryModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MemoryFactListModel *facts READ facts CONSTANT)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY isEmptyChanged)
    // "Stored only on this Mac: " and the memory file's absolute path.
    Q_PROPERTY(QString footer READ footer CONSTANT)

public:
    // Over the program's controller.
    explicit PanelMemoryModel(QObject *parent = nullptr);
    explicit PanelMemoryModel(NaliaController &controller, QObject *parent = nullptr);

    MemoryFactListModel *facts() const { return m_facts; }
    bool isEmpty() const;
    static QString footer();

    // Hands the text, as typed, to the controller, which keeps it only when it is a new fact
    // of three characters or more once trimmed.
    Q_INVOKABLE void add(const QString &text);
    Q_INVOKABLE void edit(const QString &factId, const QString &text);
    Q_INVOKABLE void remove(const QString &factId);

Q_SIGNALS:
    void isEmptyChanged();

private:
    void showFacts();

    NaliaController &m_controller;
    MemoryFactListModel *m_facts;
};
