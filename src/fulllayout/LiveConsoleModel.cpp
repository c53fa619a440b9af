/*
 * Turns the controller's live state into the wording, colour and glow of the console strip. Title,
 * detail and colour each switch over that state and leave idle to the text or colour after the
 * switch. The inputs are read anew on each call, and two signals tell when: one for the wording
 * and colour, one for the level.
 */
#include "fulllayout/LiveConsoleModel.h"

#include "controller/NaliaController.h"
#include "core/NaliaSettings.h"
#include "fulllayout/LayoutValues.h"
#include "platform/PlatformWords.h"
#include "voice/SpeechManager.h"

using LiveState = NaliaController::LiveState;

LiveConsoleModel::LiveConsoleModel(QObject *parent)
    : ControllerViewModel(parent) {
}

LiveConsoleModel::LiveConsoleModel(NaliaController &controller, QObject *parent)
    : LiveConsoleModel(parent) {
    setController(&controller);
}

// The level has a signal of its own, so movements of the voice refresh the glow without making the
// texts be evaluated again. The accent shares the general signal because it feeds the state colour
// while speaking.
void LiveConsoleModel::bind(NaliaController &controller) {
    connect(&controller, &NaliaController::liveStateChanged, this, &LiveConsoleModel::changed);
    for (const auto signal :
         {&VoiceListener::micStatusChanged, &VoiceListener::recognizedTranscriptChanged})
        connect(controller.speech()->listener(), signal, this, &LiveConsoleModel::changed);
    connect(controller.settings(), &NaliaSettings::bargeInChanged, this,
            &LiveConsoleModel::changed);
    LayoutValues::watchAccent(controller, this, [this] { Q_EMIT changed(); });
    LayoutValues::watchLevel(controller, this, [this] { Q_EMIT levelChanged(); });
}

// The enum is passed on as a plain number; without a controller it is 0.
int LiveConsoleModel::liveState() const {
    if (!controller())
        return {};
    return int(controller()->liveState());
}

QString LiveConsoleModel::title() const {
    if (!controller())
        return {};
    switch (controller()->liveState()) {
    case LiveState::Listening:
        return QStringLiteral("Listening — say any command or chat");
    case LiveState::Thinking:
        return PlatformWords::said(QStringLiteral("Thinking & running Mac tasks…"));
    case LiveState::Speaking:
        return QStringLiteral("Speaking");
    case LiveState::Idle:
        break;
    }
    return QStringLiteral("Live mode");
}

// Each state draws on another source: the transcript when listening, the barge-in setting when
// speaking and the microphone status when idle. That is why bind watches all three.
QString LiveConsoleModel::detail() const {
    if (!controller())
        return {};
    const VoiceListener *listener = controller()->speech()->listener();
    switch (controller()->liveState()) {
    case LiveState::Listening: {
        const QString transcript = listener->recognizedTranscript();
        // Until the first words are recognised, examples stand in for an empty pair of quotation
        // marks.
        if (transcript.isEmpty())
            return QStringLiteral("Say \"Nalia play music\", \"take a note…\", or just talk.");
        return QStringLiteral("“") + transcript + QStringLiteral("”");
    }
    case LiveState::Thinking:
        return QStringLiteral("Working on it…");
    case LiveState::Speaking:
        return controller()->settings()->bargeIn()
                   ? QStringLiteral("Talk anytime to interrupt her.")
                   : QStringLiteral("Listening resumes when she's done.");
    case LiveState::Idle:
        break;
    }
    // Reached in the idle state, where the listener's own status says how far the microphone has
    // come.
    return listener->micStatus().isEmpty() ? QStringLiteral("Starting microphone…")
                                           : listener->micStatus();
}

// Only the speaking colour varies with mood and settings; the other states use fixed colours.
QColor LiveConsoleModel::stateColor() const {
    if (!controller())
        return {};
    switch (controller()->liveState()) {
    case LiveState::Listening:
        return listeningColor;
    case LiveState::Thinking:
        return thinkingColor;
    case LiveState::Speaking:
        return LayoutValues::accent(*controller());
    case LiveState::Idle:
        break;
    }
    return idleColor;
}

// A level of 0 gives 0.25 and a level of 1 gives 0.75, so the strip keeps a faint glow in silence.
// Without a controller the result is 0.
double LiveConsoleModel::glowAmount() const {
    if (!controller())
        return {};
    return 0.25 + 0.5 * LayoutValues::level(*controller());
}

// Needs a controller. This is a toggle, so its effect depends on whether live mode is on at that
// moment.
void LiveConsoleModel::end() {
    controller()->toggleLive();
}
