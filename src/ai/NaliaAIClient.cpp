/*
 * Holds the chosen service, key, model and endpoint, copies changed settings to the configuration
 * store, and turns a message into a reply in one piece. A reply runs from generateReply to
 * replyInOnePiece, which picks the route and waits for askGemini, callOpenAI or callAnthropic; the
 * last two share postChatRequest. A failure travels back as an AITextOutcome, and replyInOnePiece
 * turns it into a status text and an apology. The client may be destroyed while a reply waits, so
 * code that touches members after a wait checks a QPointer first.
 */
#include "ai/NaliaAIClient.h"

#include "ai/AIEndpoints.h"
#include "ai/CappedText.h"
#include "ai/ChatServiceRequests.h"
#include "ai/GeminiTextService.h"
#include "core/AIRoute.h"
#include "core/HttpsRequest.h"
#include "core/NaliaConfigStore.h"
#include "core/RedactedText.h"

#include <QCoroTimer>
#include <QJsonDocument>
#include <QPointer>

using namespace std::chrono_literals;

namespace {

constexpr auto chatServiceTimeout = 60s;
constexpr int statusErrorLength = 160;
// Smaller than statusErrorLength, so the excerpt postChatRequest makes is not shortened again when
// reportFailure puts it into the status.
constexpr int serviceErrorLength = 120;

// The text doubles as a marker: takeStoredKey builds it again to see whether the status is still
// the initial one, so equal arguments must give equal text. Callers pass the key trimmed, which
// makes a key of blanks count as none.
QString readyStatus(AIProvider provider, const QString &key, const QString &model) {
    if (key.isEmpty())
        return QStringLiteral("Offline mode (add an API key in Settings)");
    if (provider == AIProvider::gemini)
        return QStringLiteral("Gemini ready (") + model + QLatin1Char(')');
    return rawValue(provider) + QStringLiteral(" ready (") + model + QLatin1Char(')');
}

} // namespace

NaliaAIClient::NaliaAIClient(QObject *parent)
    : QObject(parent)
    , m_store(NaliaConfigStore::shared()) {
    // The fields are filled directly: creating the client saves nothing.
    const NaliaConfig &config = m_store.config();
    m_provider = m_store.provider();
    // A missing or blank model name gives way to the provider's default. A stored endpoint is kept
    // even when it is empty, and openAIAddress deals with that case.
    const QString model = config.modelName.value_or(QString()).trimmed();
    m_modelName = model.isEmpty() ? AIEndpoints::defaultModel(m_provider) : model;
    m_customEndpoint = config.endpoint.value_or(AIEndpoints::defaultEndpoint(m_provider));
    m_apiKey = m_store.apiKey();
    m_connectionStatusText = readyStatus(m_provider, m_apiKey.trimmed(), m_modelName);
    connect(&m_store, &NaliaConfigStore::apiKeyRead, this, &NaliaAIClient::takeStoredKey);
}

// The key of the Secret Service came after the client was made: it is used as if it had been
// there from the start (nothing is saved), and a status that only told of the old key follows.
void NaliaAIClient::takeStoredKey() {
    // Sent before the comparison, so that listeners hear the reading has ended even when the key
    // is unchanged and the function returns early.
    Q_EMIT keySettledChanged();
    const QString key = m_store.apiKey();
    if (key == m_apiKey)
        return;
    // Worked out before m_apiKey changes, because it compares with the text for the old key. The
    // offline text is replaced by a ready text this way, while an error or a "Gemini live" status
    // stays.
    const bool statusWasReady =
        m_connectionStatusText == readyStatus(m_provider, m_apiKey.trimmed(), m_modelName);
    m_apiKey = key;
    Q_EMIT apiKeyChanged();
    if (statusWasReady)
        setConnectionStatusText(readyStatus(m_provider, m_apiKey.trimmed(), m_modelName));
}

bool NaliaAIClient::keySettled() const {
    return !m_store.readingKey();
}

QCoro::Task<> NaliaAIClient::untilKeySettled() {
    return m_store.untilKeyRead();
}

QString NaliaAIClient::providerName() const {
    return rawValue(m_provider);
}

template <typename T>
void NaliaAIClient::saveField(T &field, const T &value, void (NaliaAIClient::*changed)()) {
    // Compared before the assignment, or the two would always be equal. Saving happens for an
    // equal value too, so setting the same model again still forgets the sticky one. The signal
    // comes last, when the new value is already stored.
    const bool differs = field != value;
    field = value;
    persist();
    if (differs)
        Q_EMIT(this->*changed)();
}

void NaliaAIClient::setProvider(AIProvider provider) {
    saveField(m_provider, provider, &NaliaAIClient::providerChanged);
}

void NaliaAIClient::setProviderName(const QString &rawName) {
    if (const std::optional<AIProvider> provider = aiProviderFromRaw(rawName))
        setProvider(*provider);
}

void NaliaAIClient::setApiKey(const QString &key) {
    saveField(m_apiKey, key, &NaliaAIClient::apiKeyChanged);
}

void NaliaAIClient::setModelName(const QString &model) {
    saveField(m_modelName, model, &NaliaAIClient::modelNameChanged);
}

void NaliaAIClient::setCustomEndpoint(const QString &endpoint) {
    saveField(m_customEndpoint, endpoint, &NaliaAIClient::customEndpointChanged);
}

// Writes all four fields whichever one changed. The store gets the key trimmed, while m_apiKey
// keeps it as it was set.
void NaliaAIClient::persist() {
    NaliaConfig &config = m_store.config();
    config.provider = rawValue(m_provider);
    config.modelName = m_modelName;
    config.endpoint = m_customEndpoint;
    config.apiKey = m_apiKey.trimmed();
    m_store.write();
    // That model answered under the earlier settings, so the next chain starts from the configured
    // model again.
    m_stickyModel.reset();
}

void NaliaAIClient::setGenerating(bool generating) {
    // Repeated values are normal: a streamed reply that falls back clears the flag just before
    // replyInOnePiece raises it again.
    if (generating == m_isGenerating)
        return;
    m_isGenerating = generating;
    Q_EMIT isGeneratingChanged();
}

void NaliaAIClient::setConnectionStatusText(const QString &text) {
    if (text == m_connectionStatusText)
        return;
    m_connectionStatusText = text;
    Q_EMIT connectionStatusTextChanged();
}

void NaliaAIClient::reportFailure(const QString &description, const QString &key) {
    setConnectionStatusText(QStringLiteral("AI error: ") +
                            RedactedText::excerpt(description, key, statusErrorLength));
}

void NaliaAIClient::noteReplyCut() {
    // Appends to the status of the moment, so it has to come after the live text is set; called
    // earlier, its note would be overwritten. The integer division shows whole KiB: a limit of
    // 65536 would read 64.
    setConnectionStatusText(m_connectionStatusText + QStringLiteral(" · the reply was cut at ") +
                            QString::number(CappedText::replyLimit / 1024) +
                            QStringLiteral(" KiB"));
}

double NaliaAIClient::temperature() const {
    return m_store.config().temperature.value_or(1.0);
}

QStringList NaliaAIClient::geminiModelChain() const {
    QStringList candidates;
    if (m_stickyModel)
        candidates.append(*m_stickyModel);
    candidates.append(m_modelName.isEmpty() ? AIEndpoints::defaultModel(AIProvider::gemini)
                                            : m_modelName);
    // A stored list replaces the built-in one entirely, even when it is empty.
    candidates += m_store.config().fallbackModels.value_or(QStringList{
        QStringLiteral("gemini-3.1-flash-lite-preview"), QStringLiteral("gemini-3.5-flash-lite")});
    // The first occurrence keeps its place: sticky B, configured A and fallbacks B and C give B,
    // A, C.
    QStringList chain;
    for (const QString &model : std::as_const(candidates)) {
        if (!model.isEmpty() && !chain.contains(model))
            chain.append(model);
    }
    return chain;
}

NaliaAIClient::Reply NaliaAIClient::errorReply() {
    return {QStringLiteral("Hmm, I couldn't reach my brain just now — the AI service returned an "
                           "error. Give it a second and ask me again?"),
            NaliaEmotion::thoughtful};
}

QCoro::Task<NaliaAIClient::Reply> NaliaAIClient::generateReply(QString text,
                                                               QList<ChatMessage> history) {
    // This is a plain function, not a coroutine, so the prompt is fixed during the call and
    // context set for a later message cannot reach this reply.
    const QString prompt = systemPrompt(m_extraSystemContext);
    return replyInOnePiece(std::move(text), std::move(history), prompt);
}

QCoro::Task<NaliaAIClient::Reply>
NaliaAIClient::replyInOnePiece(QString text, QList<ChatMessage> history, QString prompt) {
    // Becomes null if the client is destroyed during a wait. What is needed afterwards, such as
    // the key and the route, is held in locals.
    QPointer<NaliaAIClient> self(this);
    setGenerating(true);
    const QString key = m_apiKey.trimmed();
    const AIRoute route = AIRoutes::routeFor(m_provider, key);
    if (route == AIRoute::offline) {
        co_await QCoro::sleepFor(m_offlineReplyDelay);
        if (self)
            setGenerating(false);
        // The function is static, so the canned reply is given even when the client is gone.
        co_return localExpressiveReply(text, history);
    }

    AITextOutcome outcome;
    switch (route) {
    case AIRoute::gemini:
        outcome = co_await askGemini(text, history, key, prompt);
        break;
    case AIRoute::anthropic:
        outcome = co_await callAnthropic(text, history, key, prompt);
        break;
    case AIRoute::openAI:
        outcome = co_await callOpenAI(text, history, key, prompt);
        break;
    case AIRoute::offline:
        // The offline route has returned above; the case only completes the switch.
        Q_UNREACHABLE();
    }
    CappedText capped;
    capped.append(outcome.text);
    // Without the client the reply is still delivered, and only the status and the generating
    // flag, which are members, are skipped.
    if (!self)
        co_return outcome.ok ? parseEmotionAndCleanText(capped.text()) : errorReply();
    if (!outcome.ok) {
        reportFailure(outcome.error, key);
        setGenerating(false);
        co_return errorReply();
    }
    // askGemini has already set a status that names the model that answered. Either text must be
    // in place before noteReplyCut adds to it.
    if (route != AIRoute::gemini)
        setConnectionStatusText(QStringLiteral("Live AI (") + rawValue(m_provider) +
                                QLatin1Char(')'));
    if (capped.cut())
        noteReplyCut();
    const Reply reply = parseEmotionAndCleanText(capped.text());
    setGenerating(false);
    co_return reply;
}

// Walks the model chain until one model answers; the failures of all of them, joined, are the
// route's error.
QCoro::Task<AITextOutcome> NaliaAIClient::askGemini(QString text, QList<ChatMessage> history,
                                                    QString key, QString prompt) {
    QPointer<NaliaAIClient> self(this);
    const GeminiTextService service{key, m_store.geminiBaseURL()};
    const QJsonArray contents = GeminiTextService::buildContents(history, text, geminiHistoryLimit);
    const double sampling = temperature();
    QStringList failures;
    // The loop holds the chain as computed here, so a setting changed during a wait does not alter
    // the walk.
    for (const QString &model : geminiModelChain()) {
        const AITextOutcome outcome =
            co_await service.generateOnce(model, prompt, contents, sampling);
        // Ends the walk even after a failure, because going on would use members of a destroyed
        // client.
        if (!self)
            co_return outcome;
        if (outcome.ok) {
            // Later replies try this model first and so do not wait again for the ones that failed
            // before it, until a setting is saved.
            m_stickyModel = model;
            setConnectionStatusText(QStringLiteral("Gemini live (") + model + QLatin1Char(')'));
            co_return outcome;
        }
        failures.append(model + QStringLiteral(": ") + outcome.error);
    }
    // Models A and B that both fail give "A: first error | B: second error".
    co_return AITextOutcome::failure(failures.join(QStringLiteral(" | ")));
}

QString NaliaAIClient::openAIAddress() const {
    return m_customEndpoint.isEmpty() ? AIEndpoints::defaultOpenAIURL() : m_customEndpoint;
}

QCoro::Task<AITextOutcome> NaliaAIClient::callOpenAI(QString userText, QList<ChatMessage> history,
                                                     QString key, QString prompt) {
    const QString address = openAIAddress();
    const QJsonObject body =
        ChatServiceRequests::openAIBody(m_modelName, prompt, history, userText);
    // StrictMode makes QUrl reject a malformed address instead of repairing it, so a mistyped
    // endpoint is not silently turned into another one.
    HttpsRequest request = HttpsRequest::postJson(
        QUrl(address, QUrl::StrictMode), QJsonDocument(body).toJson(QJsonDocument::Compact),
        chatServiceTimeout);
    request.withKey("Authorization", key, "Bearer ");
    // The request and the key are passed by value and live in that coroutine, since this function
    // returns before the answer arrives.
    return postChatRequest(request, key, &ChatServiceRequests::openAIReplyText);
}

QCoro::Task<AITextOutcome> NaliaAIClient::callAnthropic(QString userText,
                                                        QList<ChatMessage> history, QString key,
                                                        QString prompt) {
    // The custom endpoint belongs to the OpenAI-compatible service; Anthropic keys only ever
    // go to Anthropic.
    const QJsonObject body =
        ChatServiceRequests::anthropicBody(m_modelName, prompt, history, userText);
    HttpsRequest request = HttpsRequest::postJson(
        QUrl(AIEndpoints::anthropicMessagesURL(), QUrl::StrictMode),
        QJsonDocument(body).toJson(QJsonDocument::Compact), chatServiceTimeout);
    // The key goes in its own header without the "Bearer " prefix, and Anthropic's API requires
    // the version header with each request.
    request.withKey("x-api-key", key).withHeader("anthropic-version", "2023-06-01");
    return postChatRequest(request, key, &ChatServiceRequests::anthropicReplyText);
}

QCoro::Task<AITextOutcome>
NaliaAIClient::postChatRequest(HttpsRequest request, QString key,
                               std::optional<QString> (*replyText)(const QJsonObject &)) {
    // No member is used after this wait, so no QPointer is needed here. The checks below run from
    // the transport to the content: no answer, an error status, invalid JSON, then JSON without a
    // reply text.
    const HttpsAnswer answer = co_await request.send(m_network);
    if (!answer.arrived())
        co_return AITextOutcome::failure(answer.failure);
    if (!answer.succeeded())
        co_return AITextOutcome::failure(RedactedText::excerpt(
            answer.bodyText().value_or(QStringLiteral("HTTP Error")), key, serviceErrorLength));
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(answer.body, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        co_return AITextOutcome::failure(QStringLiteral("The reply is not valid JSON: ") +
                                         parseError.errorString());
    // JSON that is not an object, such as [1], passes the check above and reaches replyText as an
    // empty object.
    if (const std::optional<QString> text = replyText(document.object()))
        co_return AITextOutcome::success(*text);
    co_return AITextOutcome::failure(QStringLiteral("Cannot parse the service's response."));
}
