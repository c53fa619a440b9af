#include "fulllayout/LiveConsoleModel.h"

#include "controller/NaliaController.h"
#include "core/NaliaSettings.h"
#include "fulllayout/LayoutValues.h"
#include "platform/PlatformWords.h"
#include "voice/SpeechManager.h"

using LiveState = NaliaController::LiveState;

LiveConsoleModel::LiveConsoleModel(QObject *parent)
    : LiveConsoleModel(NaliaController::shared(), parent) {
}

LiveConsoleModel::LiveConsoleModel(NaliaController &controller, QObject *parent)
    : QObject(parent)
    , m_controller(controller) {
    connect(&controller, &NaliaController::liveStateChanged, this, &LiveConsoleModel::changed);
    for (const auto signal :
         {&VoiceListener::micStatusChanged, &VoiceListener::recognizedTranscriptChanged})
        connect(controller.speech()->listener(), signal, this, &LiveConsoleModel::changed);
    connect(controller.settings(), &NaliaSettings::bargeInChanged, this,
            &LiveConsoleModel::changed);
    LayoutValues::watchAccent(controller, this, [this] { Q_EMIT changed(); });
    LayoutValues::watchLevel(controller, this, [this] { Q_EMIT levelChanged(); });
}

int LiveConsoleModel::liveState() const {
    return int(m_controller.liveState());
}

QString LiveConsoleModel::title() const {
    switch (m_controller.liveState()) {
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

QString LiveConsoleModel::detail() const {
    const VoiceListener *listener = m_controller.speech()->listener();
    switch (m_controller.liveState()) {
    case LiveState::Listening: {
        const QString transcript = listener->recognizedTranscript();
        if (transcript.isEmpty())
            return QStringLiteral("Say \"Nalia play music\", \"take a note…\", or just talk.");
        return QStringLiteral("“") + transcript + QStringLiteral("”");
    }
    case LiveState::Thinking:
        return QStringLiteral("Working on it…");
    case LiveState::Speaking:
        return m_controller.settings()->bargeIn()
                   ? QStringLiteral("Talk anytime to interrupt her.")
                   : QStringLiteral("Listening resumes when she's done.");
    case LiveState::Idle:
        break;
    }
    return listener->micStatus().isEmpty() ? QStringLiteral("Starting microphone…")
                                           : listener->micStatus();
}

QColor LiveConsoleModel::stateColor() const {
    switch (m_controller.liveState()) {
    case LiveState::Listening:
        return listeningColor;
    case LiveState::Thinking:
        return thinkingColor;
    case LiveState::Speaking:
        return LayoutValues::accent(m_controller);
    case LiveState::Idle:
        break;
    }
    return idleColor;
}

double LiveConsoleModel::glowAmount() const {
    return 0.25 + 0.5 * LayoutValues::level(m_controller);
}

void LiveConsoleModel::end() {
    m_controller.toggleLive();
}
