#include "settings/GeneralTabModel.h"

#include "automation/MacControl.h"
#include "characters/CharacterStore.h"
#include "characters/WakeWord.h"
#include "controller/NaliaController.h"
#include "core/CameraStageMode.h"
#include "core/NaliaSettings.h"
#include "settings/ChoiceTable.h"
#include "voice/SpeechManager.h"

#include <QWindow>

namespace {

const ChoiceTable &stageChoices() {
    static const ChoiceTable choices = {
        {rawValue(CameraStageMode::closeup), "Close-up"},
        {rawValue(CameraStageMode::wideStage), "Wide"},
    };
    return choices;
}

} // namespace

GeneralTabModel::GeneralTabModel(QObject *parent)
    : GeneralTabModel(NaliaController::shared(), parent) {
}

GeneralTabModel::GeneralTabModel(NaliaController &controller, QObject *parent)
    : QObject(parent)
    , m_controller(controller) {
    connect(controller.speech()->listener(), &VoiceListener::wakeWordModeChanged, this,
            &GeneralTabModel::wakeWordChanged);
    for (const auto signal : {&CharacterStore::selectedIDChanged, &CharacterStore::namesChanged})
        connect(&CharacterStore::shared(), signal, this, &GeneralTabModel::wakeWordChanged);
    connect(controller.settings(), &NaliaSettings::silenceSecondsChanged, this,
            &GeneralTabModel::pauseChanged);
    connect(&controller, &NaliaController::stageModeChanged, this, &GeneralTabModel::stageChanged);
}

QString GeneralTabModel::wakeWordLabel() const {
    return QStringLiteral("“Hey ") + WakeWord::name() + QStringLiteral("” wake word");
}

bool GeneralTabModel::wakeWordOn() const {
    return m_controller.speech()->listener()->wakeWordMode();
}

void GeneralTabModel::requestWakeWord(bool on) {
    if (on != wakeWordOn())
        m_controller.toggleWakeWord();
}

QString GeneralTabModel::pauseText() const {
    return secondsText(m_controller.settings()->silenceSeconds());
}

QString GeneralTabModel::secondsText(double seconds) {
    return QString::asprintf("%.1f s", seconds);
}

QStringList GeneralTabModel::stageLabels() {
    return stageChoices().labels();
}

int GeneralTabModel::stageIndex() const {
    return stageChoices().indexOf(m_controller.stageModeName());
}

void GeneralTabModel::chooseStage(int index) {
    if (const std::optional<QString> mode = stageChoices().value(index))
        m_controller.setStageModeName(*mode);
}

void GeneralTabModel::openMiniWindow() {
    raiseMainWindow();
    m_controller.toggleMini();
}

void GeneralTabModel::openCredentials() {
    raiseMainWindow();
    m_controller.setShowCredentials(true);
}

bool GeneralTabModel::automationSettingsShown() {
    return MacControl::hasAutomationSettings();
}

void GeneralTabModel::openAutomationSettings() {
    MacControl::openAutomationSettings();
}

void GeneralTabModel::raiseMainWindow() const {
    QWindow *window = m_controller.mainWindow();
    if (!window)
        return;
    window->show();
    window->raise();
    window->requestActivate();
}
