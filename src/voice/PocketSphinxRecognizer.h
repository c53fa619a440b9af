#pragma once

#include "voice/PocketSphinxDecoder.h"
#include "voice/SpeechRecognizer.h"

#include <atomic>
#include <memory>
#include <thread>

// The recogniser of the app: one long-lived PocketSphinx decoder on a thread of its own, loaded
// at the first request and kept. Requests queue their audio to that thread, which sleeps while
// there is none; the selected character's names are made known to the decoder at each request.
class PocketSphinxRecognizer : public SpeechRecognizer {
    Q_OBJECT
public:
    explicit PocketSphinxRecognizer(PocketSphinxDecoder::Model model = {},
                                    QObject *parent = nullptr);
    ~PocketSphinxRecognizer() override;

    bool isAvailable() const override;
    bool searchesFinishedUtterance() const override { return m_searchesCommands; }
    std::shared_ptr<RecognitionRequest> startRequest(Expecting expecting) override;

    struct Jobs;

private:
    void decode(PocketSphinxDecoder::Model model);
    void deliver(quint64 requestId, const QString &text, bool isFinal);
    void notifyCaughtUp(quint64 requestId);
    void fail(quint64 requestId, const QString &message);

    std::shared_ptr<Jobs> m_jobs;
    std::thread m_thread;
    std::atomic<bool> m_loadFailed = false;
    bool m_searchesCommands = false;
    quint64 m_lastRequestId = 0;
};
