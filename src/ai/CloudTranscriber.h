#pragma once

#include "voice/UtteranceTranscriber.h"

#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>
#include <chrono>
#include <stop_token>

class NaliaAIClient;

// Hears a finished utterance again through the service that answers the replies, with the
// client's key, provider, model and address as they are at that moment: Gemini (the audio
// inline in one generateContent request, along the replies' model chain), or the
// OpenAI-compatible service's /audio/transcriptions where it offers one. The key goes only to
// the service its route chose; without a key, or for a service that cannot transcribe, no audio
// leaves the machine. An answer that takes longer than the time limit counts as none.
class CloudTranscriber : public QObject, public UtteranceTranscriber {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds defaultTimeout{4'000};

    explicit CloudTranscriber(const NaliaAIClient &client, QObject *parent = nullptr);

    QCoro::Task<std::optional<QString>> transcribe(QByteArray wav) override;

    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }

    // What Gemini is told to do with the recording.
    static const QString instruction;
    // The one user turn of the Gemini request: the request in words and the audio inline.
    static QJsonArray geminiContents(const QByteArray &wav);
    // The transcription address of the service whose chat completions are at `chatAddress`;
    // an empty address when that one does not end in "/chat/completions".
    static QUrl transcriptionsAddress(const QString &chatAddress);
    // The configured model when it is one that transcribes, else whisper-1.
    static QString transcriptionModel(const QString &configured);

private:
    QCoro::Task<std::optional<QString>> viaGemini(QByteArray wav, QString key,
                                                  std::stop_token stop);
    QCoro::Task<std::optional<QString>> viaOpenAI(QByteArray wav, QString key,
                                                  std::stop_token stop);

    const NaliaAIClient &m_client;
    QNetworkAccessManager m_network;
    std::chrono::milliseconds m_timeout = defaultTimeout;
    // The addresses that answered 404: those services have no transcription, for this run.
    QSet<QUrl> m_withoutTranscription;
};
