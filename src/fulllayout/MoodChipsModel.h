#pragma once

#include "controller/ControllerViewModel.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The top bar's mood chips: one per mood, the current one highlighted in its own colour and
// named; a tap sets the mood by hand until the next reply sets it again.
class MoodChipsModel : public ControllerViewModel {
    Q_OBJECT
    QML_ELEMENT
    // Maps of "symbol", "name", "color" and "selected", in mood order.
    Q_PROPERTY(QVariantList chips READ chips NOTIFY chipsChanged)

public:
    explicit MoodChipsModel(QObject *parent = nullptr);
    explicit MoodChipsModel(NaliaController &controller, QObject *parent = nullptr);

    QVariantList chips() const;
    // An index outside the moods does nothing.
    Q_INVOKABLE void choose(int index);

Q_SIGNALS:
    void chipsChanged();

private:
    void bind(NaliaController &controller) override;
};
