#pragma once

#include "controller/NaliaController.h"

#include <QColor>
#include <QString>
#include <optional>

// The status pill under the character's name: what the companion is doing, what the wake word
// heard, or that a backup voice speaks.
struct StageStatus {
    QString symbol;
    QString text;
    QColor color;

    // What the rule reads of the controller and the voice.
    struct Inputs {
        NaliaController::LiveState state = NaliaController::LiveState::Idle;
        QString transcript;
        bool wakeWordMode = false;
        bool wakeWordDetected = false;
        QString voiceNotice;
        bool voiceEnabled = true;
        QString wakeName;
    };

    // None while idle with nothing to tell.
    static std::optional<StageStatus> of(const Inputs &inputs);
};
