// The streamed Gemini route of NaliaAIClient: the model walk and one server-sent-events request.
#include "ai/NaliaAIClient.h"

#include "ai/GeminiStreamDecoder.h"
#include "ai/GeminiTextService.h"
#include "ai/PartialPace.h"
#include "ai/PartialReplyFilter.h"
#include "core/AIRoute.h"
#include "core/HttpsRequest.h"
#include "core/KeyedAddress.h"
#include "core/NaliaConfigStore.h"

#include <QJsonDocument>
#include <QPointer>
#include <stop_token>

QCoro::Task<NaliaAIClient::Reply> NaliaAIClient::generateReplyStreaming(QString text,
                                                                        QList<ChatMessage> history,
                                                                        PartialHandler onPartial) {
    // Read once: a later message may set the context of its own reply while this one waits.
    const QString prompt = systemPrompt(m_extraSystemContext);
    const QString key = m_apiKey.trimmed();
    if (key.isEmpty() || !AIRoutes::sendsKeyToGemini(m_provider, key))
        co_return co_await replyInOnePiece(text, history, prompt);

    QPointer<NaliaAIClient> self(this);
    setGenerating(true);
    const QJsonArray contents = GeminiTextService::buildContents(history, text, geminiHistoryLimit);
    for (const QString &model : geminiModelChain()) {
        const StreamOutcome outcome = co_await streamOnce(model, key, prompt, contents, onPartial);
        if (!self)
            co_return outcome.ok ? parseEmotionAndCleanText(outcome.text) : errorReply();
        // A failed attempt is not reported: the one-piece walk below reports for all.
        if (!outcome.ok || outcome.text.trimmed().isEmpty())
            continue;
        m_stickyModel = model;
        setConnectionStatusText(QStringLiteral("Gemini live (") + model + QLatin1Char(')'));
        if (outcome.cut)
            noteReplyCut();
        setGenerating(false);
        co_return parseEmotionAndCleanText(outcome.text);
    }
    setGenerating(false);
    co_return co_await replyInOnePiece(text, history, prompt);
}

QCoro::Task<NaliaAIClient::StreamOutcome> NaliaAIClient::streamOnce(QString model, QString key,
                                                                    QString prompt,
                                                                    QJsonArray contents,
                                                                    PartialHandler onPartial) {
    QPointer<NaliaAIClient> self(this);
    const bool withThinkingBudget = !GeminiTextService::refusesThinkingBudget(model);
    const QUrl url(m_store.geminiBaseURL() + QStringLiteral("/models/") + model +
                       QStringLiteral(":streamGenerateContent?alt=sse"),
                   QUrl::StrictMode);
    if (!KeyedAddress::mayCarryKey(url))
        co_return {};
    const QByteArray body = QJsonDocument(GeminiTextService::requestBody(
                                              prompt, contents, temperature(), withThinkingBudget))
                                .toJson(QJsonDocument::Compact);

    PartialReplyFilter filter;
    PartialPace pace;
    std::stop_source stop;
    GeminiStreamDecoder decoder([&](const QString &textSoFar) {
        // The text reached its bound with this event: nothing more will be shown.
        const bool last = decoder.cut();
        if (onPartial && pace.due(textSoFar.size(), last))
            onPartial(filter.shown(textSoFar));
        if (last)
            stop.request_stop();
    });
    const HttpsAnswer answer =
        co_await HttpsRequest::postJson(url, body, m_streamIdleTimeout)
            .withKey("X-goog-api-key", key)
            .stoppedBy(stop.get_token())
            .send(m_network, [&decoder](const QByteArray &piece) { decoder.feed(piece); });
    if (!self)
        co_return {};
    if (answer.arrived() && answer.status == 400 && withThinkingBudget) {
        GeminiTextService::addNoThinkingBudgetModel(model);
        co_return co_await streamOnce(model, key, prompt, contents, onPartial);
    }
    // A reply that reached its bound ends there. Otherwise only the end of the body ends the
    // stream; a body cut off or gone quiet is a failure, and what it delivered is dropped.
    if (decoder.cut())
        co_return {true, decoder.text(), true};
    if (!answer.succeeded())
        co_return {};
    decoder.finish();
    co_return {true, decoder.text(), decoder.cut()};
}
