/*
 * Passes 16-bit PCM through SoundTouch, which works on floats here: put() converts the input,
 * take() converts back what is ready. Output lags behind input, so callers put, take while frames
 * are ready, and call finish() before the last takes.
 */
#include "platform/TempoStretcher.h"

#include <QtEndian>
#include <SoundTouch.h>
#include <algorithm>
#include <cmath>
#include <vector>

TempoStretcher::TempoStretcher(int sampleRate, int channels)
    : m_touch(std::make_unique<soundtouch::SoundTouch>())
    , m_channels(std::max(channels, 1)) {
    m_touch->setSampleRate(uint(sampleRate));
    m_touch->setChannels(uint(m_channels));
    // Speech: short sequences keep syllables crisp at the cost of a little more work.
    m_touch->setSetting(SETTING_USE_QUICKSEEK, 1);
}

TempoStretcher::~TempoStretcher() = default;

void TempoStretcher::setTempo(double tempo) {
    m_touch->setTempo(tempo);
}

void TempoStretcher::put(const QByteArray &pcm) {
    const qsizetype samples = pcm.size() / 2;
    std::vector<float> floats(static_cast<size_t>(samples));
    // Dividing by 32768 maps the whole 16-bit range into -1 up to just under 1: -32768 becomes
    // -1.0 and 16384 becomes 0.5.
    for (qsizetype i = 0; i < samples; ++i)
        floats[size_t(i)] = qFromLittleEndian<qint16>(pcm.constData() + i * 2) / 32768.0f;
    // SoundTouch counts one value per channel as a single sample, so 960 stereo values are put as
    // 480.
    m_touch->putSamples(floats.data(), uint(samples / m_channels));
}

void TempoStretcher::finish() {
    m_touch->flush();
}

QByteArray TempoStretcher::take(qint64 frames) {
    std::vector<float> floats(static_cast<size_t>(frames * m_channels));
    const uint got = m_touch->receiveSamples(floats.data(), uint(frames));
    QByteArray pcm(qsizetype(got) * m_channels * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < qsizetype(got) * m_channels; ++i) {
        // Stretched sound can overshoot 1.0; unclamped, it would not fit 16 bits and would wrap
        // into a loud click.
        const long sample = std::lround(std::clamp(floats[size_t(i)], -1.0f, 1.0f) * 32767.0f);
        qToLittleEndian(qint16(sample), pcm.data() + i * 2);
    }
    return pcm;
}

qint64 TempoStretcher::readyFrames() const {
    return m_touch->numSamples();
}

void TempoStretcher::clear() {
    m_touch->clear();
}
