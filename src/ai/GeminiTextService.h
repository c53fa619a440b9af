#pragma once

#include "ai/AITextOutcome.h"
#include "core/ChatMessage.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <chrono>
#include <optional>
#include <stop_token>

// One Gemini text request for one reply, made anew for each: `GeminiTextService{key, base}`.
// `baseURL` is the REST base up to and including the version path. A stop requested on `stop`
// cancels the request.
struct GeminiTextService {
    QString apiKey;
    QString baseURL;
    std::stop_token stop = {};

    static constexpr std::chrono::milliseconds oneShotTimeout{25'000};

    // One non-streamed request for `model`. Runs on the shared thread pool; the caller's
    // coroutine resumes on its own thread. The text is trimmed and never empty when it succeeds.
    QCoro::Task<AITextOutcome> generateOnce(QString model, QString systemPrompt,
                                            QJsonArray contents, double temperature) const;

    // The conversation every Gemini text request sends: the last `maxMessages` messages with
    // neighbouring lines of one side merged into one turn, then the user's text, starting with
    // a user turn.
    static QJsonArray buildContents(const QList<ChatMessage> &history, const QString &userText,
                                    int maxMessages);

    static QJsonObject requestBody(const QString &systemPrompt, const QJsonArray &contents,
                                   double temperature, bool withThinkingBudget);

    // The text of the first candidate's parts, thought parts left out, joined as they come;
    // nothing when the body has no usable candidate, content or parts.
    static std::optional<QString> candidateText(const QJsonObject &body);

    // The models that refuse a thinking budget: the four known ones, plus every model that
    // answered 400 to one during this run. Shared by every thread that sends Gemini requests.
    static bool refusesThinkingBudget(const QString &model);
    static void addNoThinkingBudgetModel(const QString &model);
    static QSet<QString> noThinkingBudgetModels();

private:
    AITextOutcome requestOnce(const QString &model, const QString &systemPrompt,
                              const QJsonArray &contents, double temperature) const;
};
