/*
 * Serves 16-bit PCM as a QIODevice, scaling each sample by the current gain and measuring the
 * loudness of what it hands out. The byte offset is the shared position: seekFrame() sets it, and
 * readData() advances it and wraps it when looping. A fade moves on only as frames are read, so
 * its pace follows the reader, not the clock.
 */
#include "platform/ClipStream.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>

ClipStream::ClipStream(QByteArray pcm, int channels, QObject *parent)
    : QIODevice(parent)
    , m_pcm(std::move(pcm))
    , m_channels(std::max(channels, 1))
    , m_frameBytes(qint64(m_channels) * 2) {
}

void ClipStream::rampGain(float gain, qint64 frames) {
    m_targetGain = gain;
    if (frames <= 0) {
        m_gain = gain;
        m_gainStep = 0;
    } else {
        // Going from 1 to 0.5 over 100 frames gives a step of -0.005 per frame.
        m_gainStep = (gain - m_gain) / float(frames);
    }
}

void ClipStream::seekFrame(qint64 frame) {
    m_offset = std::clamp<qint64>(frame, 0, frameCount()) * m_frameBytes;
}

bool ClipStream::atEnd() const {
    return !m_looping && m_offset >= m_pcm.size();
}

qint64 ClipStream::bytesAvailable() const {
    // A looping stream has no end, so the whole clip's length is reported wherever the offset
    // stands.
    const qint64 left = m_looping ? m_pcm.size() : m_pcm.size() - m_offset;
    return left + QIODevice::bytesAvailable();
}

float ClipStream::nextGain() {
    if (m_gainStep != 0) {
        m_gain += m_gainStep;
        // Rounded steps may miss the target, so reaching or passing it ends the ramp on the exact
        // value.
        if ((m_gainStep > 0 && m_gain >= m_targetGain) ||
            (m_gainStep < 0 && m_gain <= m_targetGain)) {
            m_gain = m_targetGain;
            m_gainStep = 0;
        }
    }
    return m_gain;
}

qint64 ClipStream::readData(char *data, qint64 maxSize) {
    // Whole frames only: a 10-byte request for stereo yields at most 8 bytes.
    const qint64 wantedFrames = maxSize / m_frameBytes;
    qint64 written = 0;
    double squares = 0;
    for (qint64 frame = 0; frame < wantedFrames; ++frame) {
        if (m_offset >= m_pcm.size()) {
            // An empty clip has to stop here even when looping, since wrapping to 0 would find no
            // sample.
            if (!m_looping || m_pcm.isEmpty())
                break;
            m_offset = 0;
        }
        // Taken once per frame, so the channels share one gain and a ramp's length counts frames.
        const float gain = nextGain();
        for (int c = 0; c < m_channels; ++c) {
            const auto sample = qFromLittleEndian<qint16>(m_pcm.constData() + m_offset);
            const auto scaled = qint16(std::clamp(std::lround(sample * gain), -32768l, 32767l));
            qToLittleEndian(scaled, data + written);
            squares += double(scaled) * scaled;
            m_offset += 2;
            written += 2;
        }
    }
    const qint64 samples = written / 2;
    if (samples > 0)
        m_level = float(std::sqrt(squares / double(samples)) / 32768.0);
    return written;
}
