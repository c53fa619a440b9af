#include "fulllayout/PanelCharacterModel.h"

#include "core/NaliaController.h"
#include "core/NaliaSettings.h"
#include "fulllayout/PanelFormats.h"

void PanelCharacterModel::attach(NaliaController &controller, QObject *context) {
    connect(&controller, &NaliaController::stageModeChanged, context,
            [this] { Q_EMIT framingChanged(); });
    connect(controller.settings(), &NaliaSettings::dataChanged, context,
            [this] { Q_EMIT settingsChanged(); });
    Q_EMIT framingChanged();
    Q_EMIT settingsChanged();
}

int PanelCharacterModel::framing() const {
    return controller() && controller()->stageMode() == CameraStageMode::wideStage ? 1 : 0;
}

void PanelCharacterModel::setFraming(int framing) {
    if (controller())
        controller()->setStageMode(framing == 1 ? CameraStageMode::wideStage
                                                : CameraStageMode::closeup);
}

QString PanelCharacterModel::sizeText() const {
    return PanelFormats::percent(settingsData().characterScale);
}

QString PanelCharacterModel::xText() const {
    return PanelFormats::signedOffset(settingsData().characterX);
}

QString PanelCharacterModel::yText() const {
    return PanelFormats::signedOffset(settingsData().characterY);
}

void PanelCharacterModel::resetPosition() {
    setSetting(QStringLiteral("characterScale"), 1.0);
    setSetting(QStringLiteral("characterX"), 0.0);
    setSetting(QStringLiteral("characterY"), 0.0);
}
