#include "platform/ClipPlayer.h"

#include "platform/AppOwned.h"
#include "platform/AudioDecoding.h"
#include "platform/ClipStream.h"
#include "platform/DefaultAudioOutput.h"
#include "platform/TempoStretcher.h"
#include "platform/WavFormat.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QCoroTimer>
#include <QMediaDevices>
#include <QPointer>
#include <algorithm>
#include <cmath>

namespace {

// How often the sink is topped up; well inside the sound server's buffer.
constexpr int feedIntervalMs = 10;
constexpr qint64 bufferMicroseconds = 200'000;
// Far longer than the server takes to play out the buffer above and answer.
constexpr std::chrono::seconds stoppedSinkGrace{3};
// How long after the clip's end the output may still report it; past that, it has ended.
constexpr std::chrono::seconds endMargin{2};

} // namespace

ClipPlayer::ClipPlayer(QObject *parent)
    : QObject(parent) {
    m_feedTimer.setInterval(feedIntervalMs);
    m_feedTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_feedTimer, &QTimer::timeout, this, &ClipPlayer::feed);
    m_endTimer.setSingleShot(true);
    connect(&m_endTimer, &QTimer::timeout, this, &ClipPlayer::endDeadlinePassed);
}

ClipPlayer::~ClipPlayer() {
    stop();
}

QCoro::Task<bool> ClipPlayer::warmUp(std::chrono::milliseconds limit) {
    // The player belongs to the application, not to this frame: when the program ends before
    // the warm-up does, the frame is never resumed, and the output must still be closed while
    // the sound server connection is up.
    const QPointer<ClipPlayer> player = static_cast<ClipPlayer *>(AppOwned::adopt(new ClipPlayer));
    player->load(WavFormat::fromPCM16(QByteArray(16000, 0), 8000, 1));
    player->setLooping(true);
    player->play();
    bool heard = false;
    for (auto waited = std::chrono::milliseconds(0); player && !heard && waited < limit;
         waited += std::chrono::milliseconds(20)) {
        heard = player->position() > 0;
        if (!heard)
            co_await QCoro::sleepFor(std::chrono::milliseconds(20));
    }
    delete player.data();
    co_return heard;
}

bool ClipPlayer::load(const QByteArray &encoded) {
    stop();
    m_stretcher.reset();
    const auto clip = AudioDecoding::decode(encoded);
    if (!clip) {
        m_stream.reset();
        return false;
    }
    m_sampleRate = clip->sampleRate;
    m_channels = clip->channels;
    m_stream = std::make_unique<ClipStream>(clip->pcm, clip->channels);
    m_stream->setLooping(m_looping);
    m_stream->rampGain(m_volume, 0);
    m_stream->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    if (m_rate != 1.0)
        setRate(m_rate);
    return true;
}

void ClipPlayer::setLooping(bool looping) {
    m_looping = looping;
    if (m_stream)
        m_stream->setLooping(looping);
    armEndDeadline();
}

bool ClipPlayer::play() {
    if (!m_stream)
        return false;
    if (m_playing)
        return true;
    if (m_sink) {
        m_sink->resume();
    } else if (!openSink()) {
        return false;
    }
    m_playing = true;
    m_feedTimer.start();
    armEndDeadline();
    return true;
}

bool ClipPlayer::openSink() {
    QAudioFormat format;
    format.setSampleRate(m_sampleRate);
    format.setChannelCount(m_channels);
    format.setSampleFormat(QAudioFormat::Int16);
    const QAudioDevice device =
        m_device.isNull() ? DefaultAudioOutput::shared().device() : m_device;
    // Opening an output that is gone can keep the sound server waiting for good.
    if (device.isNull() || !QMediaDevices::audioOutputs().contains(device))
        return false;
    m_sink = std::make_unique<QAudioSink>(device, format);
    // The sound server's own choice can hold seconds, which would put the reported position
    // (and so the mouth) far behind what is heard.
    m_sink->setBufferSize(format.bytesForDuration(bufferMicroseconds));
    ++m_run;
    m_bytesFed = 0;
    m_startReported = false;
    m_allHandedOver = false;
    m_output = m_sink->start();
    if (!m_output || m_sink->error() != QAudio::NoError) {
        closeSink();
        return false;
    }
    connect(m_sink.get(), &QAudioSink::stateChanged, this, &ClipPlayer::onSinkStateChanged);
    feed();
    return true;
}

void ClipPlayer::closeSink() {
    ++m_run;
    m_feedTimer.stop();
    m_endTimer.stop();
    m_output = nullptr;
    if (m_sink) {
        m_sink->disconnect(this);
        m_sink->stop();
        // Not deleted here, for two faults of Qt 6.4's PulseAudio sink. Its destructor spins a
        // nested event loop, in which timers and queued calls would reach this player in the
        // middle of a stop, or objects halfway through their destructors. And at an underrun it
        // asks the sound server to drain, with a reply addressed to itself that stop() does not
        // cancel: a reply reaching a deleted sink crashes. The stopped sink is deleted from the
        // event loop once that reply has surely come (when the process ends first, it is simply
        // left: stopped, it holds no stream).
        QAudioSink *stopped = m_sink.release();
        QTimer::singleShot(stoppedSinkGrace, stopped, &QObject::deleteLater);
    }
}

void ClipPlayer::pause() {
    if (!m_playing)
        return;
    m_playing = false;
    m_feedTimer.stop();
    m_endTimer.stop();
    if (m_sink)
        m_sink->suspend();
}

void ClipPlayer::stop() {
    m_playing = false;
    closeSink();
    m_bytesFed = 0;
    m_baseFrame = 0;
    if (m_stream)
        m_stream->seekFrame(0);
    if (m_stretcher)
        m_stretcher->clear();
}

void ClipPlayer::setVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    if (m_stream)
        m_stream->rampGain(m_volume, 0);
}

void ClipPlayer::fadeVolume(float volume, int milliseconds) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    if (m_stream)
        m_stream->rampGain(m_volume, qint64(milliseconds) * m_sampleRate / 1000);
}

void ClipPlayer::setRate(double rate) {
    rate = std::clamp(rate, minimumRate, maximumRate);
    const bool playing = m_playing;
    const qint64 frame = sourceFrame();
    m_rate = rate;
    if (!m_stream)
        return;
    if (rate == 1.0) {
        m_stretcher.reset();
    } else {
        if (!m_stretcher)
            m_stretcher = std::make_unique<TempoStretcher>(m_sampleRate, m_channels);
        m_stretcher->setTempo(rate);
    }
    // What waits in the output was made at the old rate.
    if (m_sink)
        restartAt(frame);
    if (playing && !m_playing)
        Q_EMIT failed();
}

bool ClipPlayer::setDevice(const QAudioDevice &device) {
    m_device = device;
    if (!m_sink)
        return true;
    const bool playing = m_playing;
    restartAt(sourceFrame());
    return !playing || m_playing;
}

void ClipPlayer::seek(double seconds) {
    if (!m_stream || m_sampleRate <= 0)
        return;
    const qint64 frame = std::isfinite(seconds) ? qint64(std::max(seconds, 0.0) * m_sampleRate) : 0;
    restartAt(std::min(frame, m_stream->frameCount()));
}

// Drops what the output still holds and goes on from `frame`, on a fresh output when playing.
void ClipPlayer::restartAt(qint64 frame) {
    const bool playing = m_playing;
    closeSink();
    m_playing = false;
    m_bytesFed = 0;
    m_stream->seekFrame(frame);
    m_baseFrame = m_stream->frameOffset();
    if (m_stretcher)
        m_stretcher->clear();
    if (playing && openSink()) {
        m_playing = true;
        m_feedTimer.start();
        armEndDeadline();
    }
}

double ClipPlayer::duration() const {
    return m_stream && m_sampleRate > 0 ? double(m_stream->frameCount()) / m_sampleRate : 0;
}

qint64 ClipPlayer::sourceFrame() const {
    if (!m_stream || m_stream->frameCount() == 0)
        return 0;
    qint64 played = 0;
    if (m_sink) {
        // What was handed over, less what still waits in the sink's buffer.
        const qint64 queued = m_sink->bufferSize() - m_sink->bytesFree();
        played = std::max<qint64>(m_bytesFed - queued, 0) / (qint64(m_channels) * 2);
    }
    const auto frame = m_baseFrame + qint64(double(played) * m_rate);
    return m_looping ? frame % m_stream->frameCount() : std::min(frame, m_stream->frameCount());
}

double ClipPlayer::position() const {
    return m_sampleRate > 0 ? double(sourceFrame()) / m_sampleRate : 0;
}

float ClipPlayer::level() const {
    return m_playing && m_stream ? m_stream->level() : 0.0f;
}

double ClipPlayer::averagePower() const {
    const float rms = level();
    return rms > 1e-8f ? std::max(20.0 * std::log10(double(rms)), -160.0) : -160.0;
}

QByteArray ClipPlayer::nextChunk(qint64 bytes) {
    if (!m_stretcher)
        return m_stream->read(bytes);
    const qint64 frameBytes = qint64(m_channels) * 2;
    const qint64 frames = bytes / frameBytes;
    while (m_stretcher->readyFrames() < frames && !m_stream->atEnd()) {
        const QByteArray source = m_stream->read(std::max<qint64>(frames, 1024) * frameBytes);
        m_stretcher->put(source);
        if (m_stream->atEnd())
            m_stretcher->finish();
    }
    return m_stretcher->take(frames);
}

void ClipPlayer::feed() {
    if (!m_sink || !m_output || !m_stream)
        return;
    const qint64 room = m_sink->bytesFree();
    if (room <= 0)
        return;
    const QByteArray chunk = nextChunk(room);
    if (!chunk.isEmpty()) {
        m_bytesFed += m_output->write(chunk);
        if (!m_startReported) {
            m_startReported = true;
            Q_EMIT started();
        }
    } else if (m_stream->atEnd()) {
        m_feedTimer.stop(); // the sink plays out what it holds, then goes idle
        m_allHandedOver = true;
        armEndDeadline();
    }
}

// Ends the clip a margin after what is left of it should have been heard. A deadline set
// while samples were still being handed over is put off as long as the output keeps taking
// them (a late start, a slow server); once all are handed over, it is final.
void ClipPlayer::armEndDeadline() {
    if (m_looping || !m_stream || !m_playing || m_sampleRate <= 0) {
        m_endTimer.stop();
        return;
    }
    m_frameAtDeadline = sourceFrame();
    const double remaining = std::max(duration() - position(), 0.0) / m_rate;
    m_endTimer.start(std::chrono::milliseconds(qint64(remaining * 1000)) + endMargin);
}

void ClipPlayer::endDeadlinePassed() {
    if (!m_allHandedOver && sourceFrame() > m_frameAtDeadline) {
        armEndDeadline();
        return;
    }
    endRun(false);
}

void ClipPlayer::endRun(bool broke) {
    stop();
    if (broke)
        Q_EMIT failed();
    else
        Q_EMIT finished();
}

void ClipPlayer::onSinkStateChanged() {
    if (!m_sink)
        return;
    const bool ended = m_sink->state() == QAudio::IdleState && m_stream && m_stream->atEnd() &&
                       (!m_stretcher || m_stretcher->readyFrames() == 0);
    const bool broke =
        m_sink->state() == QAudio::StoppedState && m_sink->error() != QAudio::NoError;
    if (!ended && !broke)
        return;
    // The sink may not be deleted inside its own signal; a stop() before the queued call runs
    // starts a new run, and the call then does nothing.
    QMetaObject::invokeMethod(
        this,
        [this, run = m_run, broke] {
            if (run == m_run)
                endRun(broke);
        },
        Qt::QueuedConnection);
}
