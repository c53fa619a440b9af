/*
 * Wraps another request under the same id, passing all audio and the ending on to it while keeping
 * a copy of the speech. A lock guards the copy, as append() and speechWav() may run on different
 * threads.
 */
#include "voice/RecordedRequest.h"

#include "platform/WavFormat.h"
#include "voice/MicCapture.h"

namespace {

constexpr qsizetype bytesPerSample = qsizetype(sizeof(qint16));

} // namespace

RecordedRequest::RecordedRequest(std::shared_ptr<RecognitionRequest> recognized,
                                 float voiceThreshold)
    : RecognitionRequest(recognized->id())
    , m_recognized(std::move(recognized))
    , m_voiceThreshold(voiceThreshold) {
}

void RecordedRequest::append(const qint16 *samples, qsizetype count) {
    {
        QMutexLocker locker(&m_lock);
        if (!m_overflowed) {
            m_speechStarted =
                m_speechStarted || MicCapture::level(samples, count) > m_voiceThreshold;
            m_pcm.append(reinterpret_cast<const char *>(samples), count * bytesPerSample);
            // Until speech starts only the newest 4800 samples (0.3 seconds, 9600 bytes) stay; the
            // buffer that starts it is kept whole behind them.
            if (!m_speechStarted)
                m_pcm = m_pcm.right(leadInSamples * bytesPerSample);
            else if (m_pcm.size() > (leadInSamples + maxSeconds * sampleRate) * bytesPerSample) {
                // Final for this request: recording stops, while audio still reaches the wrapped
                // request below.
                m_overflowed = true;
                m_pcm.clear();
            }
        }
    }
    m_recognized->append(samples, count);
}

void RecordedRequest::finish() {
    m_recognized->finish();
}

void RecordedRequest::cancel() {
    m_recognized->cancel();
}

QByteArray RecordedRequest::speechWav() const {
    QMutexLocker locker(&m_lock);
    if (!m_speechStarted || m_overflowed)
        return {};
    return WavFormat::fromPCM16(m_pcm, sampleRate, 1);
}
