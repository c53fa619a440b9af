#pragma once

#include <QString>
#include <optional>

class MicTapBox;

// The microphone as the listener uses it: started for a listening mode, stopped when it ends.
// While it runs, each captured buffer's level goes into the box and its audio to the box's
// request, if any.
class MicInput {
public:
    struct Failure {
        enum class Kind {
            NoInput,    // no device to capture from
            StartFailed // the device would not start; `description` says why
        };
        Kind kind;
        QString description;
    };

    virtual ~MicInput() = default;
    virtual std::optional<Failure> start(MicTapBox &box) = 0;
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;
};
