#include "platform/ClipPlayer.h"

#include "platform/ClipStream.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <algorithm>
#include <sndfile.h>

namespace {

// libsndfile reads from memory through these callbacks.
struct MemoryFile {
    const QByteArray &bytes;
    sf_count_t offset = 0;
};

sf_count_t memoryLength(void *user) {
    return static_cast<MemoryFile *>(user)->bytes.size();
}

sf_count_t memorySeek(sf_count_t offset, int whence, void *user) {
    auto *file = static_cast<MemoryFile *>(user);
    const sf_count_t base = whence == SEEK_CUR   ? file->offset
                            : whence == SEEK_END ? file->bytes.size()
                                                 : 0;
    file->offset = std::clamp<sf_count_t>(base + offset, 0, file->bytes.size());
    return file->offset;
}

sf_count_t memoryRead(void *destination, sf_count_t count, void *user) {
    auto *file = static_cast<MemoryFile *>(user);
    const sf_count_t available = std::min<sf_count_t>(count, file->bytes.size() - file->offset);
    memcpy(destination, file->bytes.constData() + file->offset, size_t(available));
    file->offset += available;
    return available;
}

sf_count_t memoryWrite(const void *, sf_count_t, void *) {
    return 0;
}

sf_count_t memoryTell(void *user) {
    return static_cast<MemoryFile *>(user)->offset;
}

struct DecodedClip {
    QByteArray pcm;
    int sampleRate = 0;
    int channels = 0;
};

std::optional<DecodedClip> decode(const QByteArray &encoded) {
    SF_VIRTUAL_IO io{memoryLength, memorySeek, memoryRead, memoryWrite, memoryTell};
    MemoryFile file{encoded};
    SF_INFO info{};
    SNDFILE *sound = sf_open_virtual(&io, SFM_READ, &info, &file);
    if (!sound)
        return std::nullopt;
    DecodedClip clip{{}, info.samplerate, info.channels};
    if (info.frames > 0 && info.channels > 0) {
        clip.pcm.resize(qsizetype(info.frames) * info.channels * 2);
        const sf_count_t frames =
            sf_readf_short(sound, reinterpret_cast<short *>(clip.pcm.data()), info.frames);
        clip.pcm.truncate(qsizetype(frames) * info.channels * 2);
    }
    sf_close(sound);
    if (clip.sampleRate <= 0 || clip.channels <= 0)
        return std::nullopt;
    return clip;
}

} // namespace

namespace {

// How often the sink is topped up; well inside the sound server's buffer.
constexpr int feedIntervalMs = 10;

} // namespace

ClipPlayer::ClipPlayer(QObject *parent)
    : QObject(parent) {
    m_feedTimer.setInterval(feedIntervalMs);
    connect(&m_feedTimer, &QTimer::timeout, this, &ClipPlayer::feed);
}

ClipPlayer::~ClipPlayer() {
    stop();
}

bool ClipPlayer::load(const QByteArray &encoded) {
    stop();
    const auto clip = decode(encoded);
    if (!clip) {
        m_stream.reset();
        return false;
    }
    m_sampleRate = clip->sampleRate;
    m_channels = clip->channels;
    m_stream = std::make_unique<ClipStream>(clip->pcm, clip->channels);
    m_stream->setLooping(m_looping);
    m_stream->rampGain(m_volume, 0);
    return true;
}

void ClipPlayer::setLooping(bool looping) {
    m_looping = looping;
    if (m_stream)
        m_stream->setLooping(looping);
}

void ClipPlayer::play() {
    if (!m_stream || m_playing)
        return;
    if (m_sink) {
        m_sink->resume();
        m_feedTimer.start();
    } else {
        QAudioFormat format;
        format.setSampleRate(m_sampleRate);
        format.setChannelCount(m_channels);
        format.setSampleFormat(QAudioFormat::Int16);
        m_sink = std::make_unique<QAudioSink>(QMediaDevices::defaultAudioOutput(), format);
        connect(m_sink.get(), &QAudioSink::stateChanged, this, &ClipPlayer::onSinkStateChanged);
        m_stream->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        m_output = m_sink->start();
        feed();
        m_feedTimer.start();
    }
    m_playing = true;
}

void ClipPlayer::pause() {
    if (!m_playing)
        return;
    m_playing = false;
    m_feedTimer.stop();
    if (m_sink)
        m_sink->suspend();
}

void ClipPlayer::stop() {
    m_playing = false;
    m_feedTimer.stop();
    m_output = nullptr;
    m_bytesFed = 0;
    if (m_sink) {
        m_sink->disconnect(this);
        m_sink->stop();
        m_sink.reset();
    }
    if (m_stream) {
        m_stream->close();
        m_stream->rewind();
    }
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

double ClipPlayer::duration() const {
    return m_stream && m_sampleRate > 0 ? double(m_stream->frameCount()) / m_sampleRate : 0;
}

double ClipPlayer::position() const {
    if (!m_sink || !m_stream || m_stream->frameCount() == 0)
        return 0;
    // What was handed over, less what still waits in the sink's buffer.
    const qint64 queued = m_sink->bufferSize() - m_sink->bytesFree();
    const qint64 frames = std::max<qint64>(m_bytesFed - queued, 0) / (qint64(m_channels) * 2);
    return double(frames % m_stream->frameCount()) / m_sampleRate;
}

float ClipPlayer::level() const {
    return m_playing && m_stream ? m_stream->level() : 0.0f;
}

void ClipPlayer::feed() {
    if (!m_sink || !m_output || !m_stream)
        return;
    const qint64 room = m_sink->bytesFree();
    if (room <= 0)
        return;
    const QByteArray chunk = m_stream->read(room);
    if (!chunk.isEmpty())
        m_bytesFed += m_output->write(chunk);
    else if (m_stream->atEnd())
        m_feedTimer.stop(); // the sink plays out what it holds, then goes idle
}

void ClipPlayer::onSinkStateChanged() {
    if (m_sink && m_sink->state() == QAudio::IdleState && m_stream && m_stream->atEnd()) {
        // The sink may not be deleted inside its own signal.
        QMetaObject::invokeMethod(
            this,
            [this] {
                stop();
                Q_EMIT finished();
            },
            Qt::QueuedConnection);
    }
}
