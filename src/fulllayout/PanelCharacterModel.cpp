#include "fulllayout/PanelCharacterModel.h"

#include "controller/NaliaController.h"
#include "core/NaliaSettings.h"
#include "fulllayout/PanelFormats.h"

PanelCharacterModel::PanelCharacterModel(QObject *parent)
    : PanelCharacterModel(NaliaController::shared(), parent) {
}

PanelCharacterModel::PanelCharacterModel(NaliaController &controller, QObject *parent)
    : QObject(parent)
    , m_controller(controller) {
    connect(&controller, &NaliaController::stageModeChanged, this,
            [this] { Q_EMIT framingChanged(); });
    connect(controller.settings(), &NaliaSettings::dataChanged, this,
            [this] { Q_EMIT settingsChanged(); });
    Q_EMIT framingChanged();
    Q_EMIT settingsChanged();
}

int PanelCharacterModel::framing() const {
    return m_controller.stageMode() == CameraStageMode::wideStage ? 1 : 0;
}

void PanelCharacterModel::setFraming(int framing) {
    m_controller.setStageMode(framing == 1 ? CameraStageMode::wideStage : CameraStageMode::closeup);
}

QString PanelCharacterModel::sizeText() const {
    return PanelFormats::percent(m_controller.settings()->data().characterScale);
}

QString PanelCharacterModel::xText() const {
    return PanelFormats::signedOffset(m_controller.settings()->data().characterX);
}

QString PanelCharacterModel::yText() const {
    return PanelFormats::signedOffset(m_controller.settings()->data().characterY);
}

void PanelCharacterModel::resetPosition() {
    m_controller.settings()->setField(QStringLiteral("characterScale"), 1.0);
    m_controller.settings()->setField(QStringLiteral("characterX"), 0.0);
    m_controller.settings()->setField(QStringLiteral("characterY"), 0.0);
}
