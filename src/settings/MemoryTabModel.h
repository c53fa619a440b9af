#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class NaliaController;

// The Memory tab: the facts the companion remembers, an entry to add one (the controller trims
// it and ignores one too short or already known) and the removal of any of them.
class MemoryTabModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString newFact READ newFact WRITE setNewFact NOTIFY newFactChanged)
    // Whether the entry holds more than blanks within its line.
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY newFactChanged)
    // Maps with "id" and "text", in the order remembered.
    Q_PROPERTY(QVariantList facts READ facts NOTIFY factsChanged)

public:
    // Over the program's controller.
    explicit MemoryTabModel(QObject *parent = nullptr);
    explicit MemoryTabModel(NaliaController &controller, QObject *parent = nullptr);

    QString newFact() const { return m_newFact; }
    void setNewFact(const QString &text);
    bool canAdd() const;
    QVariantList facts() const;

    // Hands the entry, trimmed, to the controller and empties it; an entry of blanks and line
    // breaks alone is left as it is.
    Q_INVOKABLE void addFact();
    Q_INVOKABLE void deleteFact(const QString &id);

Q_SIGNALS:
    void newFactChanged();
    void factsChanged();

private:
    NaliaController &m_controller;
    QString m_newFact;
};
