#pragma once

#include "voice/RecognitionRequest.h"

#include <QMutex>
#include <QString>
#include <memory>

// What the capture thread and the main thread share: the request that the microphone feeds
// (none between utterances) and the level of the last microphone buffer. The capture thread
// copies the request out under the lock and appends audio after releasing it, so the main
// thread never waits on recognition work to set or clear the request.
class MicTapBox {
public:
    static constexpr float silentLevel = -80.0f;

    void setRequest(std::shared_ptr<RecognitionRequest> request);
    std::shared_ptr<RecognitionRequest> request() const;

    // Stores the level of the buffer just captured and returns the request it belongs to.
    std::shared_ptr<RecognitionRequest> storeLevel(float level);
    float level() const;
    // How many buffers have been captured: a count that stands still means no audio comes.
    quint64 buffers() const;

    // Why the microphone stopped by itself while it was meant to run; empty while it runs.
    QString loss() const;
    void setLoss(const QString &reason);

private:
    mutable QMutex m_lock;
    std::shared_ptr<RecognitionRequest> m_request;
    float m_level = silentLevel;
    quint64 m_buffers = 0;
    QString m_loss;
};
