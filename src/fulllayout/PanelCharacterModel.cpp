#include "fulllayout/PanelCharacterModel.h"

#include "controller/NaliaController.h"
#include "core/NaliaSettings.h"
#include "fulllayout/PanelFormats.h"

PanelCharacterModel::PanelCharacterModel(QObject *parent)
    : ControllerViewModel(parent) {
}

PanelCharacterModel::PanelCharacterModel(NaliaController &controller, QObject *parent)
    : PanelCharacterModel(parent) {
    setController(&controller);
}

void PanelCharacterModel::bind(NaliaController &controller) {
    connect(&controller, &NaliaController::stageModeChanged, this,
            [this] { Q_EMIT framingChanged(); });
    connect(controller.settings(), &NaliaSettings::dataChanged, this,
            [this] { Q_EMIT settingsChanged(); });
    Q_EMIT framingChanged();
    Q_EMIT settingsChanged();
}

int PanelCharacterModel::framing() const {
    if (!controller())
        return {};
    return controller()->stageMode() == CameraStageMode::wideStage ? 1 : 0;
}

void PanelCharacterModel::setFraming(int framing) {
    controller()->setStageMode(framing == 1 ? CameraStageMode::wideStage
                                            : CameraStageMode::closeup);
}

QString PanelCharacterModel::sizeText() const {
    if (!controller())
        return {};
    return PanelFormats::percent(controller()->settings()->data().characterScale);
}

QString PanelCharacterModel::xText() const {
    if (!controller())
        return {};
    return PanelFormats::signedOffset(controller()->settings()->data().characterX);
}

QString PanelCharacterModel::yText() const {
    if (!controller())
        return {};
    return PanelFormats::signedOffset(controller()->settings()->data().characterY);
}

void PanelCharacterModel::resetPosition() {
    controller()->settings()->setField(QStringLiteral("characterScale"), 1.0);
    controller()->settings()->setField(QStringLiteral("characterX"), 0.0);
    controller()->settings()->setField(QStringLiteral("characterY"), 0.0);
}
