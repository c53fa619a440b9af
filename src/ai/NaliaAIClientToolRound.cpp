// The Mac tool round of NaliaAIClient: Gemini plans desktop actions as function calls, the
// actions run one by one, and their results go back to the model for at most three requests and
// ten actions.
#include "ai/NaliaAIClient.h"

#include "ai/GeminiToolRound.h"
#include "ai/LastToolError.h"
#include "automation/MacControlTools.h"
#include "core/AIRoute.h"
#include "core/HttpsRequest.h"
#include "core/KeyedAddress.h"
#include "core/NaliaConfigStore.h"
#include "core/RedactedText.h"

#include <QJsonDocument>
#include <QPointer>

namespace {

// Requests one model gets in a round: the first, and two more carrying action results.
constexpr int requestsPerModel = 3;
// However many calls the model asks for, one message acts only this often.
constexpr qsizetype callsPerRound = 10;

} // namespace

// Either `turn` is set and `failure` is empty, or `turn` is missing and `failure` holds text that
// starts with the model's name.
struct NaliaAIClient::ToolAnswer {
    std::optional<GeminiToolRound::ModelTurn> turn;
    QString failure;
    // A rejected answer always replaces the recorded error; other failures only fill it.
    bool rejected = false;
};

// Returns no value when nothing came of the round: no usable key or address, or every model failed
// before an action ran. An empty list means the model answered without asking for an action;
// otherwise there is one line per action run.
QCoro::Task<std::optional<QStringList>> NaliaAIClient::runToolRound(QString userText, ToolSet tools,
                                                                    DeniedHandler onDenied) {
    const QString key = m_apiKey.trimmed();
    if (key.isEmpty() || !AIRoutes::sendsKeyToGemini(m_provider, key))
        co_return std::nullopt;

    // The client can be destroyed while the coroutine is suspended, so `self` is checked before
    // another pass reads members such as m_store.
    QPointer<NaliaAIClient> self(this);
    const QString prompt = GeminiToolRound::plannerPrompt(QDateTime::currentDateTime());
    const QByteArray firstTurn = GeminiToolRound::userTurn(userText);
    QStringList lines;
    for (const QString &model : geminiModelChain()) {
        QList<QByteArray> turns{firstTurn};
        // The loop has no condition of its own; the check at its end stops it. The conversation
        // grows by two turns per pass, so the three requests carry 1, 3 and 5 turns.
        for (int request = 1;; ++request) {
            const QUrl url(m_store.geminiBaseURL() + QStringLiteral("/models/") + model +
                               QStringLiteral(":generateContent"),
                           QUrl::StrictMode);
            // Checked before the key goes out, for each address built from the configured base. A
            // refused address ends the whole round, not just this model's part.
            if (!KeyedAddress::mayCarryKey(url))
                co_return std::nullopt;
            const ToolAnswer answer = co_await askToolPlanner(
                url, model, key, GeminiToolRound::requestBody(prompt, turns, tools.declarations));
            if (!answer.turn) {
                if (answer.rejected || MacControl::lastToolError().isEmpty())
                    MacControl::setLastToolError(answer.failure);
                // The next model would start again from the user's text alone and could repeat
                // actions already done, so it is tried only while no action has run.
                if (!lines.isEmpty() || !self)
                    co_return lines.isEmpty() ? std::nullopt : std::optional(lines);
                break;
            }
            // No calls means the model is finished. On the first request this returns an empty
            // list, which is not the same as no value.
            if (answer.turn->calls.isEmpty())
                co_return lines;

            // The model's own turn goes back in its raw form, and ahead of the results that answer
            // it.
            turns.append(GeminiToolRound::modelTurn(answer.turn->rawParts));
            QJsonArray responses;
            for (const GeminiToolRound::FunctionCall &call : answer.turn->calls) {
                // Each action is awaited before the next starts, so they run in the order the
                // model gave.
                const MacActionResult result = co_await tools.execute(call.name, call.args);
                if (result.deniedApp && onDenied)
                    onDenied(*result.deniedApp);
                lines.append(GeminiToolRound::resultLine(call.name, result));
                responses.append(GeminiToolRound::functionResponse(call.name, result));
                // Nothing more could run, so the model is not asked again either.
                if (lines.size() == callsPerRound)
                    co_return lines;
            }
            // The results of one model turn travel together in a single turn, in call order.
            turns.append(GeminiToolRound::functionResponseTurn(responses));
            // Actions asked for by the third request still run, but their results only reach the
            // caller, not the model.
            if (request == requestsPerModel || !self)
                co_return lines;
        }
    }
    // Reached when every model in the chain failed before acting, or the chain is empty.
    co_return std::nullopt;
}

// The parameters are taken by value so that the coroutine owns them across its suspension. After
// the await only they and locals are used, no members.
QCoro::Task<NaliaAIClient::ToolAnswer> NaliaAIClient::askToolPlanner(QUrl url, QString model,
                                                                     QString key, QByteArray body) {
    const HttpsAnswer answer = co_await HttpsRequest::postJson(url, body, m_toolRoundTimeout)
                                   .withKey("X-goog-api-key", key)
                                   .send(m_network);
    const QString prefix = model + QStringLiteral(": ");
    if (!answer.arrived())
        co_return ToolAnswer{std::nullopt, prefix + answer.failure};

    // Also serves a 200 answer whose JSON holds no usable turn, so a failure text can read "HTTP
    // 200" followed by the start of the body.
    const auto rejection = [&] {
        const QString start = RedactedText::excerpt(answer.bodyText().value_or(QString()), key,
                                                    GeminiToolRound::errorBodyLength);
        return ToolAnswer{std::nullopt,
                          prefix + QStringLiteral("HTTP ") + QString::number(answer.status) +
                              QLatin1Char(' ') + start,
                          true};
    };
    if (answer.status != 200)
        co_return rejection();
    QJsonParseError parseError;
    // Parsed only for its error; readAnswer works on the original bytes. Broken JSON is not marked
    // as rejected, so it does not replace an error already recorded.
    QJsonDocument::fromJson(answer.body, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        co_return ToolAnswer{std::nullopt, prefix +
                                               QStringLiteral("The reply is not valid JSON: ") +
                                               parseError.errorString()};
    std::optional<GeminiToolRound::ModelTurn> turn = GeminiToolRound::readAnswer(answer.body);
    if (!turn)
        co_return rejection();
    co_return ToolAnswer{std::move(turn), {}};
}

// The executor captures `music` and `macTasks` as plain pointers, so both must outlive the round.
QCoro::Task<std::optional<QStringList>> NaliaAIClient::runMacToolRound(QString userText,
                                                                       MusicCenter *music,
                                                                       MacTaskCenter *macTasks,
                                                                       DeniedHandler onDenied) {
    ToolSet tools{MacControl::toolDeclarations(),
                  [music, macTasks](QString name, QJsonObject args) {
                      return MacControl::execute(std::move(name), std::move(args), music, macTasks);
                  }};
    return runToolRound(std::move(userText), std::move(tools), std::move(onDenied));
}
