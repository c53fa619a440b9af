/*
 * Computes the accent and the voice level on demand from the controller's settings, speech and
 * live state. Each value is paired with a watch function that connects the signals of its inputs,
 * so an input added to one belongs in the other as well.
 */
#include "fulllayout/LayoutValues.h"

#include "controller/NaliaController.h"
#include "core/NaliaSettings.h"
#include "voice/SpeechManager.h"

#include <algorithm>

namespace LayoutValues {

QColor accent(const NaliaController &controller) {
    return controller.settings()->accent(controller.currentEmotion());
}

double level(const NaliaController &controller) {
    double value = 0;
    switch (controller.liveState()) {
    case NaliaController::LiveState::Listening:
        value = controller.speech()->listener()->micLevel();
        break;
    case NaliaController::LiveState::Speaking:
        value = controller.speech()->mouthOpenness();
        break;
    default:
        break;
    }
    // Keeps the result within range whatever the sources report: a microphone level of 1.3 gives
    // 1.
    return std::clamp(value, 0.0, 1.0);
}

// The accent depends on the mood as well as on the settings, hence signals from both. Destroying
// the context drops the connections, so the callback may safely capture it.
void watchAccent(NaliaController &controller, QObject *context,
                 const std::function<void()> &notify) {
    QObject::connect(&controller, &NaliaController::currentEmotionChanged, context, notify);
    QObject::connect(controller.settings(), &NaliaSettings::accentChanged, context, notify);
    QObject::connect(controller.settings(), &NaliaSettings::accentFollowsMoodChanged, context,
                     notify);
}

// The live state is watched too, because entering or leaving listening switches the source even
// when neither reading moves. Notifications can also come while the level remains 0.
void watchLevel(NaliaController &controller, QObject *context,
                const std::function<void()> &notify) {
    QObject::connect(&controller, &NaliaController::liveStateChanged, context, notify);
    QObject::connect(controller.speech()->listener(), &VoiceListener::micLevelChanged, context,
                     notify);
    QObject::connect(controller.speech(), &SpeechManager::mouthOpennessChanged, context, notify);
}

} // namespace LayoutValues
