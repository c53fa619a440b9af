/*
 * Sends a conversation to Gemini and turns the answer into a text or a described failure.
 * generateOnce moves the blocking work to a pool thread, where requestOnce builds the body, waits
 * for the answer and passes it to replyText; the result comes back through a promise. Models that
 * reject a thinking budget are kept in one process-wide set behind a mutex, which requestOnce
 * consults before sending and extends after a 400. candidateText is the shared reader of answer
 * bodies and tells an unusable body (nothing) from one without words (an empty string).
 */
#include "ai/GeminiTextService.h"

#include "core/HttpsRequest.h"
#include "core/RedactedText.h"

#include <QCoroFuture>
#include <QJsonDocument>
#include <QMutex>
#include <QMutexLocker>
#include <QPromise>
#include <QThreadPool>
#include <memory>

namespace {

// The mutex guards the set; take it before any read or change, since several pool threads may be
// sending at once.
struct ThinkingBudgetRefusals {
    QMutex mutex;
    QSet<QString> models{
        QStringLiteral("gemini-3.5-flash-lite"), QStringLiteral("gemini-flash-lite-latest"),
        QStringLiteral("gemini-3.1-flash-lite-preview"), QStringLiteral("gemini-3.1-flash-lite")};
};

// A function-local static is built on first use, and the language makes that first use
// thread-safe.
ThinkingBudgetRefusals &refusals() {
    static ThinkingBudgetRefusals instance;
    return instance;
}

bool isArrayOfObjects(const QJsonValue &value) {
    if (!value.isArray())
        return false;
    const QJsonArray array = value.toArray();
    // An empty array passes, so callers that need an element must test for emptiness themselves.
    return std::all_of(array.begin(), array.end(),
                       [](const QJsonValue &v) { return v.isObject(); });
}

// The first candidate, when the body has a non-empty array of candidate objects.
std::optional<QJsonObject> firstCandidate(const QJsonObject &body) {
    const QJsonValue candidates = body.value(QLatin1String("candidates"));
    if (!isArrayOfObjects(candidates) || candidates.toArray().isEmpty())
        return std::nullopt;
    return candidates.toArray().first().toObject();
}

QString finishReasonText(const QJsonValue &reason) {
    // The reason may come as a name or as a number, so 2 becomes "2"; a missing one or another
    // type shows as a question mark.
    if (reason.isString())
        return reason.toString();
    if (reason.isDouble())
        return QString::number(reason.toDouble());
    return QStringLiteral("?");
}

QString httpErrorMessage(const HttpsAnswer &answer, const QString &key) {
    QString message = QStringLiteral("HTTP ") + QString::number(answer.status);
    // The service's own words may echo the request, so the key is handed along for redaction
    // before they join a message that may be shown.
    if (const std::optional<QString> text = answer.errorMessage())
        message += QLatin1Char(' ') + RedactedText::excerpt(*text, key, 140);
    return message;
}

// Sorts an answer into broken JSON, no usable candidate, no words, or success. Only the no-words
// case sets answeredEmpty, which a transcription reads as silence.
AITextOutcome replyText(const QByteArray &body) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return AITextOutcome::failure(QStringLiteral("The reply is not valid JSON: ") +
                                      parseError.errorString());
    const std::optional<QString> text = GeminiTextService::candidateText(document.object());
    if (!text)
        return AITextOutcome::failure(QStringLiteral("Empty response (blocked or truncated)"));
    const QString trimmed = text->trimmed();
    if (trimmed.isEmpty()) {
        // The candidate can be dereferenced unchecked: candidateText found one in this same
        // document, or the code would have returned above.
        const QJsonValue reason =
            firstCandidate(document.object())->value(QLatin1String("finishReason"));
        AITextOutcome outcome =
            AITextOutcome::failure(QStringLiteral("Empty text (finishReason: ") +
                                   finishReasonText(reason) + QLatin1Char(')'));
        outcome.answeredEmpty = true;
        return outcome;
    }
    return AITextOutcome::success(trimmed);
}

} // namespace

bool GeminiTextService::refusesThinkingBudget(const QString &model) {
    QMutexLocker lock(&refusals().mutex);
    return refusals().models.contains(model);
}

void GeminiTextService::addNoThinkingBudgetModel(const QString &model) {
    QMutexLocker lock(&refusals().mutex);
    refusals().models.insert(model);
}

// Returns a copy made under the lock, so the caller can go through it while other threads add
// models.
QSet<QString> GeminiTextService::noThinkingBudgetModels() {
    QMutexLocker lock(&refusals().mutex);
    return refusals().models;
}

QJsonObject GeminiTextService::requestBody(const QString &systemPrompt, const QJsonArray &contents,
                                           double temperature, bool withThinkingBudget) {
    QJsonObject generationConfig{{QStringLiteral("temperature"), temperature},
                                 {QStringLiteral("topP"), 0.95},
                                 {QStringLiteral("maxOutputTokens"), 2048}};
    // A budget of 0 asks the model not to think. For models that refuse the setting the whole
    // thinkingConfig key must be absent.
    if (withThinkingBudget)
        generationConfig.insert(QStringLiteral("thinkingConfig"),
                                QJsonObject{{QStringLiteral("thinkingBudget"), 0}});
    const QJsonArray parts{QJsonObject{{QStringLiteral("text"), systemPrompt}}};
    return {{QStringLiteral("system_instruction"), QJsonObject{{QStringLiteral("parts"), parts}}},
            {QStringLiteral("contents"), contents},
            {QStringLiteral("generationConfig"), generationConfig}};
}

std::optional<QString> GeminiTextService::candidateText(const QJsonObject &body) {
    const std::optional<QJsonObject> candidate = firstCandidate(body);
    if (!candidate)
        return std::nullopt;
    const QJsonValue content = candidate->value(QLatin1String("content"));
    const QJsonValue parts = content.toObject().value(QLatin1String("parts"));
    // An empty parts array is accepted and yields an empty string, not nothing; replyText depends
    // on that difference.
    if (!content.isObject() || !isArrayOfObjects(parts))
        return std::nullopt;
    QString text;
    for (const QJsonValue &part : parts.toArray()) {
        const QJsonObject object = part.toObject();
        // Thought parts hold the model's reasoning and would otherwise be mixed into the reply. A
        // part without text, such as a function call, adds an empty string.
        if (object.value(QLatin1String("thought")).toBool(false))
            continue;
        text += object.value(QLatin1String("text")).toString();
    }
    return text;
}

QJsonArray GeminiTextService::buildContents(const QList<ChatMessage> &history,
                                            const QString &userText, int maxMessages) {
    struct Turn {
        QString role;
        QString text;
    };
    QList<Turn> turns;
    // Joins a line to the previous turn when the side is the same, so roles alternate. User "a",
    // user "b", model "c" and then the new text "d" become user "a\nb", model "c", user "d".
    const auto add = [&turns](const QString &role, const QString &text) {
        if (!turns.isEmpty() && turns.last().role == role)
            turns.last().text += QLatin1Char('\n') + text;
        else
            turns.append({role, text});
    };
    for (const ChatMessage &message : history.mid(qMax<qsizetype>(0, history.size() - maxMessages)))
        add(message.isUser ? QStringLiteral("user") : QStringLiteral("model"), message.text);
    // The new text goes through the same merging, so it joins a trailing user message. Adding it
    // before the trimming below also ensures that a user turn is left and the list does not end up
    // empty.
    add(QStringLiteral("user"), userText);
    while (!turns.isEmpty() && turns.first().role == QLatin1String("model"))
        turns.removeFirst();

    QJsonArray contents;
    for (const Turn &turn : turns)
        contents.append(
            QJsonObject{{QStringLiteral("role"), turn.role},
                        {QStringLiteral("parts"),
                         QJsonArray{QJsonObject{{QStringLiteral("text"), turn.text}}}}});
    return contents;
}

QCoro::Task<AITextOutcome> GeminiTextService::generateOnce(QString model, QString systemPrompt,
                                                           QJsonArray contents,
                                                           double temperature) const {
    // QPromise can only be moved, while the pool takes a copyable callable, so the promise is held
    // by a shared pointer.
    const auto promise = std::make_shared<QPromise<AITextOutcome>>();
    QFuture<AITextOutcome> outcome = promise->future();
    promise->start();
    // The job captures copies of the service and the arguments, so it does not depend on the
    // caller's objects while it runs.
    QThreadPool::globalInstance()->start(
        [promise, service = *this, model, systemPrompt, contents, temperature] {
            promise->addResult(service.requestOnce(model, systemPrompt, contents, temperature));
            promise->finish();
        });
    co_return co_await outcome;
}

// Runs on a pool thread, with a network manager and an event loop of its own for the request.
AITextOutcome GeminiTextService::requestOnce(const QString &model, const QString &systemPrompt,
                                             const QJsonArray &contents, double temperature) const {
    // Read once and kept, because the 400 branch below must know what this very request contained,
    // even if another thread extends the set meanwhile.
    const bool withThinkingBudget = !refusesThinkingBudget(model);
    const QUrl url(baseURL + QStringLiteral("/models/") + model +
                       QStringLiteral(":generateContent"),
                   QUrl::StrictMode);
    const QByteArray body =
        QJsonDocument(requestBody(systemPrompt, contents, temperature, withThinkingBudget))
            .toJson(QJsonDocument::Compact);
    const HttpsAnswer answer = HttpsRequest::postJson(url, body, oneShotTimeout)
                                   .withKey("X-goog-api-key", apiKey)
                                   .stoppedBy(stop)
                                   .sendAndWait();
    if (!answer.arrived())
        return AITextOutcome::failure(answer.failure);
    // A 400 to a request with a budget records the model and sends again without one. The second
    // call finds the model in the set, so it cannot come back here: at most two requests are made,
    // each with its own time limit. A 400 without a budget is reported as an error.
    if (answer.status == 400 && withThinkingBudget) {
        addNoThinkingBudgetModel(model);
        return requestOnce(model, systemPrompt, contents, temperature);
    }
    if (!answer.succeeded())
        return AITextOutcome::failure(httpErrorMessage(answer, apiKey));
    return replyText(answer.body);
}
