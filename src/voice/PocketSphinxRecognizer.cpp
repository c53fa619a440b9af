/*
 * Moves speech decoding onto one worker thread fed by a queue. Starting a request, appending audio
 * and finishing or cancelling it each push a job, and decode() takes the jobs in the order they
 * were queued, so the decoder is touched by that thread alone. Request ids tie audio and results
 * to their utterance. Results go back as queued calls, so the signals are emitted on the thread
 * the recogniser lives on.
 */
#include "voice/PocketSphinxRecognizer.h"

#include "characters/WakeWord.h"

#include <QFileInfo>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

struct PocketSphinxRecognizer::Jobs {
    enum class Kind { Start, Audio, Finish, Cancel, Quit };
    struct Job {
        Kind kind;
        quint64 requestId = 0;
        std::vector<qint16> samples;
        QStringList words;
        QStringList wakePhrases; // none when the request expects a sentence only
    };

    void push(Job job) {
        {
            std::lock_guard lock(mutex);
            queue.push_back(std::move(job));
        }
        // Notified after the lock is released, so the woken thread need not wait for the mutex.
        ready.notify_one();
    }

    Job take() {
        std::unique_lock lock(mutex);
        // The condition covers spurious wake-ups and jobs pushed before the wait began.
        ready.wait(lock, [this] { return !queue.empty(); });
        Job job = std::move(queue.front());
        queue.pop_front();
        return job;
    }

    std::mutex mutex;
    std::condition_variable ready;
    std::deque<Job> queue;
};

namespace {

using Jobs = PocketSphinxRecognizer::Jobs;

class QueuedRequest : public RecognitionRequest {
public:
    QueuedRequest(quint64 id, std::shared_ptr<Jobs> jobs)
        : RecognitionRequest(id)
        , m_jobs(std::move(jobs)) {}

    void append(const qint16 *samples, qsizetype count) override {
        // A buffer that passes this check just as the request ends may land behind the Finish job;
        // decode() then skips it, since its request is no longer open.
        if (!m_ended)
            m_jobs->push({Jobs::Kind::Audio, id(), {samples, samples + count}, {}, {}});
    }
    void finish() override { end(Jobs::Kind::Finish); }
    void cancel() override { end(Jobs::Kind::Cancel); }

private:
    void end(Jobs::Kind kind) {
        // The exchange lets only the first of finish() and cancel() queue a job; later calls do
        // nothing.
        if (!m_ended.exchange(true))
            m_jobs->push({kind, id(), {}, {}, {}});
    }

    std::shared_ptr<Jobs> m_jobs;
    std::atomic<bool> m_ended = false;
};

// Every word of the names the companion answers to.
QStringList nameWords() {
    QStringList words;
    // Names are split because the dictionary is filled word by word: "Anna Maria" gives "Anna" and
    // "Maria".
    for (const QString &name : WakeWord::names())
        words += name.split(u' ', Qt::SkipEmptyParts);
    return words;
}

} // namespace

PocketSphinxRecognizer::PocketSphinxRecognizer(PocketSphinxDecoder::Model model, QObject *parent)
    : SpeechRecognizer(parent)
    , m_jobs(std::make_shared<Jobs>()) {
    if (model.folder.isEmpty())
        model.folder = PocketSphinxDecoder::installedModelFolder();
    // A cheap check of one file, so isAvailable() can answer before the first request; the full
    // check waits for load().
    m_loadFailed = !QFileInfo::exists(model.folder + u"/en-us.lm.bin");
    m_searchesCommands = model.grammar.isEmpty() && !model.commands.isEmpty();
    // Started last, because decode() uses m_jobs and may write m_loadFailed.
    m_thread = std::thread([this, model] { decode(model); });
}

PocketSphinxRecognizer::~PocketSphinxRecognizer() {
    // Quit queues behind earlier jobs, so the join waits until those are worked off. Requests
    // still held elsewhere share ownership of the queue and can outlive the recogniser.
    m_jobs->push({Jobs::Kind::Quit, 0, {}, {}, {}});
    m_thread.join();
}

bool PocketSphinxRecognizer::isAvailable() const {
    return !m_loadFailed;
}

std::shared_ptr<RecognitionRequest> PocketSphinxRecognizer::startRequest(Expecting expecting) {
    // Ids start at 1, which leaves 0 free to mean "no open request" in decode().
    const quint64 id = ++m_lastRequestId;
    const QStringList wakePhrases =
        expecting == Expecting::WakePhrase ? WakeWord::phrases() : QStringList();
    m_jobs->push({Jobs::Kind::Start, id, {}, nameWords(), wakePhrases});
    return std::make_shared<QueuedRequest>(id, m_jobs);
}

// The decoder thread: it loads the model at the first request and then works through the
// queue; audio of a request other than the open one is stale and skipped.
void PocketSphinxRecognizer::decode(PocketSphinxDecoder::Model model) {
    PocketSphinxDecoder decoder;
    quint64 open = 0;
    QString lastText;
    for (;;) {
        Jobs::Job job = m_jobs->take();
        switch (job.kind) {
        case Jobs::Kind::Quit:
            return;
        case Jobs::Kind::Start:
            if (!decoder.isLoaded()) {
                if (const QString error = decoder.load(model, job.words); !error.isEmpty()) {
                    m_loadFailed = true;
                    fail(job.requestId, error);
                    // Continues the outer loop with nothing opened, so this request's audio is
                    // skipped; the next Start tries to load again.
                    continue;
                }
            }
            decoder.addWords(job.words);
            // Words were added first because the spotter needs their dictionary spellings. If no
            // phrase can be spotted, the request falls back to a plain sentence search.
            decoder.startUtterance(!job.wakePhrases.isEmpty() &&
                                           decoder.spotWakePhrases(job.wakePhrases)
                                       ? PocketSphinxDecoder::Search::WakePhrase
                                       : PocketSphinxDecoder::Search::Sentence);
            open = job.requestId;
            lastText.clear();
            break;
        case Jobs::Kind::Audio:
            if (job.requestId == open) {
                const QString text =
                    decoder.process(job.samples.data(), qsizetype(job.samples.size()));
                // Partial text is delivered only when it changes, not for every buffer.
                if (text != lastText) {
                    lastText = text;
                    deliver(open, text, false);
                }
            }
            break;
        case Jobs::Kind::Finish:
        case Jobs::Kind::Cancel:
            if (job.requestId == open) {
                const bool finished = job.kind == Jobs::Kind::Finish;
                // Sent before endUtterance(), which may decode the whole utterance again to look
                // for a command. A cancelled utterance is closed the same way, but its text is
                // dropped.
                if (finished)
                    notifyCaughtUp(open);
                const QString text = decoder.endUtterance();
                if (finished)
                    deliver(open, text, true);
                open = 0;
            }
            break;
        }
    }
}

void PocketSphinxRecognizer::deliver(quint64 requestId, const QString &text, bool isFinal) {
    QMetaObject::invokeMethod(
        this, [this, requestId, text, isFinal] { Q_EMIT transcribed(requestId, text, isFinal); },
        Qt::QueuedConnection);
}

void PocketSphinxRecognizer::notifyCaughtUp(quint64 requestId) {
    QMetaObject::invokeMethod(
        this, [this, requestId] { Q_EMIT caughtUp(requestId); }, Qt::QueuedConnection);
}

void PocketSphinxRecognizer::fail(quint64 requestId, const QString &message) {
    QMetaObject::invokeMethod(
        this, [this, requestId, message] { Q_EMIT failed(requestId, message); },
        Qt::QueuedConnection);
}
