#pragma once

#include "controller/ControllerViewModel.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The Character tab of the settings panel: the stage framing (kept only while the program
// runs) and the character's size and offsets on the stage.
class PanelCharacterModel : public ControllerViewModel {
    Q_OBJECT
    QML_ELEMENT
    // 0 close-up, 1 the full stage.
    Q_PROPERTY(int framing READ framing WRITE setFraming NOTIFY framingChanged)
    Q_PROPERTY(QString sizeText READ sizeText NOTIFY settingsChanged)
    Q_PROPERTY(QString xText READ xText NOTIFY settingsChanged)
    Q_PROPERTY(QString yText READ yText NOTIFY settingsChanged)

public:
    explicit PanelCharacterModel(QObject *parent = nullptr);
    explicit PanelCharacterModel(NaliaController &controller, QObject *parent = nullptr);

    int framing() const;
    void setFraming(int framing);
    QString sizeText() const;
    QString xText() const;
    QString yText() const;

    // Size 100 %, both offsets 0, each saved as it is set.
    Q_INVOKABLE void resetPosition();

Q_SIGNALS:
    void framingChanged();
    void settingsChanged();

private:
    void bind(NaliaController &controller) override;
};
