/*
 * Shows parts of the controller's state as text, switches and rows, and sends the user's requests
 * back to the controller. bind() ties the signals of the voice listener, character store, settings
 * and controller to this model's own, and the getters read the live objects each time. Without a
 * controller the getters fall back to off, empty text or row 0.
 */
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

// The values are the raw mode names that the controller is asked for and given; the labels are
// only for display.
const ChoiceTable &stageChoices() {
    static const ChoiceTable choices = {
        {rawValue(CameraStageMode::closeup), "Close-up"},
        {rawValue(CameraStageMode::wideStage), "Wide"},
    };
    return choices;
}

} // namespace

GeneralTabModel::GeneralTabModel(QObject *parent)
    : ControllerViewModel(parent) {
}

GeneralTabModel::GeneralTabModel(NaliaController &controller, QObject *parent)
    : GeneralTabModel(parent) {
    setController(&controller);
}

void GeneralTabModel::bind(NaliaController &controller) {
    connect(controller.speech()->listener(), &VoiceListener::wakeWordModeChanged, this,
            &GeneralTabModel::wakeWordChanged);
    // The wake-word label contains the character's name, so both another selection and a renaming
    // must refresh it.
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
    if (!controller())
        return {};
    return controller()->speech()->listener()->wakeWordMode();
}

// The controller offers only a toggle, so a request for the state already in force must be
// dropped: a second "on" would otherwise switch listening off.
void GeneralTabModel::requestWakeWord(bool on) {
    if (on != wakeWordOn())
        controller()->toggleWakeWord();
}

QString GeneralTabModel::pauseText() const {
    if (!controller())
        return {};
    return secondsText(controller()->settings()->silenceSeconds());
}

// Rounds to one decimal: 1.84 becomes "1.8 s" and 2 becomes "2.0 s".
QString GeneralTabModel::secondsText(double seconds) {
    return QString::asprintf("%.1f s", seconds);
}

QStringList GeneralTabModel::stageLabels() {
    return stageChoices().labels();
}

// Row 0, "Close-up", while there is no controller; -1 when the controller's mode name is not in
// the table.
int GeneralTabModel::stageIndex() const {
    if (!controller())
        return {};
    return stageChoices().indexOf(controller()->stageModeName());
}

// An index outside the table yields no value, so the mode stays as it is.
void GeneralTabModel::chooseStage(int index) {
    if (const std::optional<QString> mode = stageChoices().value(index))
        controller()->setStageModeName(*mode);
}

void GeneralTabModel::openMiniWindow() {
    raiseMainWindow();
    controller()->toggleMini();
}

void GeneralTabModel::openCredentials() {
    raiseMainWindow();
    controller()->setShowCredentials(true);
}

bool GeneralTabModel::automationSettingsShown() {
    return MacControl::hasAutomationSettings();
}

void GeneralTabModel::openAutomationSettings() {
    MacControl::openAutomationSettings();
}

// Does nothing when the controller has no main window; the callers then still carry out their
// request. The window is shown first because a hidden one can be neither raised nor given the
// focus.
void GeneralTabModel::raiseMainWindow() const {
    QWindow *window = controller()->mainWindow();
    if (!window)
        return;
    window->show();
    window->raise();
    window->requestActivate();
}
