/*
 * Captures 16-bit mono audio and cuts it into full buffers. start opens the source and connects
 * its signals; read then gathers samples until the buffer is full, and tap stores the level in the
 * box and feeds the request, if there is one. stop drops the source and the box pointer, so the
 * box must outlive the run.
 */
#include "voice/MicTapWorker.h"

#include "voice/MicTapBox.h"
#include "voice/RecognitionRequest.h"

#include <QAudioSource>

namespace {

QString describe(QAudio::Error error) {
    switch (error) {
    case QAudio::OpenError:
        return QStringLiteral("The microphone could not be opened.");
    case QAudio::IOError:
        return QStringLiteral("The microphone could not be read.");
    case QAudio::FatalError:
        return QStringLiteral("The sound system is not available.");
    default:
        return QStringLiteral("The microphone stopped unexpectedly.");
    }
}

} // namespace

MicTapWorker::~MicTapWorker() {
    stop();
}

std::optional<MicInput::Failure> MicTapWorker::start(const QAudioDevice &device, MicTapBox *box) {
    stop();
    QAudioFormat format;
    format.setSampleRate(RecognitionRequest::sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        return MicInput::Failure{MicInput::Failure::Kind::NoInput, {}};
    m_source = std::make_unique<QAudioSource>(device, format);
    m_input = m_source->start();
    if (!m_input || m_source->error() != QAudio::NoError) {
        // Read before stop, which destroys the source that holds the error.
        const QAudio::Error error = m_source->error();
        stop();
        return MicInput::Failure{MicInput::Failure::Kind::StartFailed, describe(error)};
    }
    m_box = box;
    // Clears the reason left by an earlier run before noteStop can report a new one.
    m_box->setLoss({});
    m_filled = 0;
    connect(m_input, &QIODevice::readyRead, this, &MicTapWorker::read);
    connect(m_source.get(), &QAudioSource::stateChanged, this, &MicTapWorker::noteStop);
    return std::nullopt;
}

// The source stops by itself only when its device has gone or failed.
void MicTapWorker::noteStop(QAudio::State state) {
    // A deliberate stop has already cleared m_box by the time the source changes state, so it is
    // not recorded as a loss.
    if (state == QAudio::StoppedState && m_box && m_source->error() != QAudio::NoError)
        m_box->setLoss(describe(m_source->error()));
}

void MicTapWorker::stop() {
    m_input = nullptr;
    m_box = nullptr;
    if (m_source) {
        m_source->stop();
        m_source.reset();
    }
}

// The sound server delivers audio in bursts of its own size; the tap sees whole buffers.
void MicTapWorker::read() {
    while (m_input) {
        // Asks for no more than the space left, in bytes: with 1000 of 1024 samples filled, that
        // is 48.
        const qint64 wanted = qint64(m_buffer.size() - m_filled) * qint64(sizeof(qint16));
        const qint64 got =
            m_input->read(reinterpret_cast<char *>(m_buffer.data() + m_filled), wanted);
        // Nothing more to read for now; a partly filled buffer stays and the next readyRead
        // continues it.
        if (got <= 0)
            return;
        m_filled += got / qint64(sizeof(qint16));
        if (m_filled == qsizetype(m_buffer.size())) {
            tap();
            m_filled = 0;
        }
    }
}

void MicTapWorker::tap() {
    const float level = MicCapture::level(m_buffer.data(), m_filled);
    // The request is appended to outside the box's lock.
    if (const std::shared_ptr<RecognitionRequest> request = m_box->storeLevel(level))
        request->append(m_buffer.data(), m_filled);
}
