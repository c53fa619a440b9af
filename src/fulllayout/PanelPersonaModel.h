#pragma once

#include "controller/ControllerViewModel.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The Persona tab of the settings panel: the nine personas, the chosen one marked, and the
// choice, which brings the persona's own voice with it.
class PanelPersonaModel : public ControllerViewModel {
    Q_OBJECT
    QML_ELEMENT
    // One map per persona, in table order: "name", "icon" and "detail" (the blurb and its
    // voice).
    Q_PROPERTY(QVariantList personas READ personas CONSTANT)
    // The row of exactly the stored id; -1 for an id of no row.
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)

public:
    explicit PanelPersonaModel(QObject *parent = nullptr);
    explicit PanelPersonaModel(NaliaController &controller, QObject *parent = nullptr);

    static QVariantList personas();
    int selectedIndex() const;

    // Stores the persona and its voice, then names both in a toast; the same again when it is
    // already the chosen one.
    Q_INVOKABLE void choose(int index);

Q_SIGNALS:
    void selectedIndexChanged();

private:
    void bind(NaliaController &controller) override;
};
