#pragma once

#include "ai/AITextOutcome.h"
#include "automation/MacActionResult.h"
#include "core/AIProvider.h"
#include "core/ChatMessage.h"
#include "core/NaliaEmotion.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>

class HttpsRequest;
class MacTaskCenter;
class MusicCenter;
class NaliaConfigStore;

// The companion's link to a language model: the chosen service, key, model and endpoint, the
// status line the views show, and the one operation that turns a message and the chat history
// into a reply with a mood. Replies never fail: every failure becomes a spoken apology and a
// status text. Without a key the replies are canned. Lives on the main thread.
class NaliaAIClient : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString provider READ providerName WRITE setProviderName NOTIFY providerChanged)
    Q_PROPERTY(QString apiKey READ apiKey WRITE setApiKey NOTIFY apiKeyChanged)
    Q_PROPERTY(QString modelName READ modelName WRITE setModelName NOTIFY modelNameChanged)
    Q_PROPERTY(QString customEndpoint READ customEndpoint WRITE setCustomEndpoint NOTIFY
                   customEndpointChanged)
    Q_PROPERTY(bool isGenerating READ isGenerating NOTIFY isGeneratingChanged)
    Q_PROPERTY(
        QString connectionStatusText READ connectionStatusText NOTIFY connectionStatusTextChanged)

public:
    struct Reply {
        QString text;
        NaliaEmotion emotion = NaliaEmotion::confident;
        friend bool operator==(const Reply &, const Reply &) = default;
    };
    using PartialHandler = std::function<void(const QString &partial)>;
    // Told the name of each application that refused to be controlled during a tool round.
    using DeniedHandler = std::function<void(const QString &app)>;
    using ToolExecutor =
        std::function<QCoro::Task<MacActionResult>(QString name, QJsonObject args)>;
    // What the model may call in a tool round, and what carries a call out.
    struct ToolSet {
        QJsonArray declarations;
        ToolExecutor execute;
    };

    static constexpr int geminiHistoryLimit = 24;

    explicit NaliaAIClient(QObject *parent = nullptr);

    AIProvider provider() const { return m_provider; }
    QString providerName() const;
    QString apiKey() const { return m_apiKey; }
    // Completes once the key of this run is known: at once, or when the stored key that is
    // read in the background has arrived (and the client has taken it) or could not be read.
    QCoro::Task<> untilKeySettled();
    // False while the stored key is still being read in the background (keySettledChanged).
    bool keySettled() const;
    QString modelName() const { return m_modelName; }
    QString customEndpoint() const { return m_customEndpoint; }
    // Where OpenAI-compatible chat requests go: the custom endpoint, else the default address.
    QString openAIAddress() const;
    bool isGenerating() const { return m_isGenerating; }
    QString connectionStatusText() const { return m_connectionStatusText; }
    std::optional<QString> stickyModel() const { return m_stickyModel; }

    // Each of these saves the configuration and forgets the sticky model.
    void setProvider(AIProvider provider);
    void setProviderName(const QString &rawName); // an unknown name is ignored
    void setApiKey(const QString &key);
    void setModelName(const QString &model);
    void setCustomEndpoint(const QString &endpoint);

    // Per-reply context the controller writes before asking; appended to the system prompt.
    QString extraSystemContext() const { return m_extraSystemContext; }
    void setExtraSystemContext(const QString &context) { m_extraSystemContext = context; }

    // The Gemini models to try, in order: the last one that answered, the configured one, then
    // the configured or built-in fallbacks, without repeats.
    QStringList geminiModelChain() const;

    // One reply in one piece. The extra context is read once, when the reply is asked for.
    QCoro::Task<Reply> generateReply(QString text, QList<ChatMessage> history);
    // The reply through Gemini's stream, showing partial text through `onPartial`; every case
    // that cannot stream is answered by `generateReply`, with the same system prompt.
    QCoro::Task<Reply> generateReplyStreaming(QString text, QList<ChatMessage> history,
                                              PartialHandler onPartial);

    // Lets Gemini plan actions as function calls and carries each call out, one after another,
    // for at most three requests to the model that first answers and at most ten calls in all
    // (the round ends at the tenth). One "Tool result" line per call performed; an empty list
    // when Gemini called nothing; nothing when no Gemini key is set, no model answered, or the
    // Gemini address is unusable. Failures are recorded in MacControl::lastToolError. The client's
    // published state is not touched.
    QCoro::Task<std::optional<QStringList>> runToolRound(QString userText, ToolSet tools,
                                                         DeniedHandler onDenied);
    // The tool round with the desktop's own tools (MacControl's declarations and executor),
    // acting through the given music and task centres.
    QCoro::Task<std::optional<QStringList>> runMacToolRound(QString userText, MusicCenter *music,
                                                            MacTaskCenter *macTasks,
                                                            DeniedHandler onDenied);

    // The longest wait for an answer of the tool planner.
    std::chrono::milliseconds toolRoundTimeout() const { return m_toolRoundTimeout; }
    void setToolRoundTimeout(std::chrono::milliseconds timeout) { m_toolRoundTimeout = timeout; }

    // The pause before a canned offline reply.
    std::chrono::milliseconds offlineReplyDelay() const { return m_offlineReplyDelay; }
    void setOfflineReplyDelay(std::chrono::milliseconds delay) { m_offlineReplyDelay = delay; }

    // The longest silence a streamed reply may keep before it counts as failed.
    std::chrono::milliseconds streamIdleTimeout() const { return m_streamIdleTimeout; }
    void setStreamIdleTimeout(std::chrono::milliseconds timeout) { m_streamIdleTimeout = timeout; }

    // Reply text handling, shared by every route.
    static QString baseSystemPrompt();
    static QString systemPrompt(const QString &extraContext);
    static Reply parseEmotionAndCleanText(const QString &raw);
    static Reply localExpressiveReply(const QString &text, const QList<ChatMessage> &history);
    // What a half-received reply may show: no opening tag, no memory or action tags (closed or
    // not), no asterisks.
    static QString displayablePartial(const QString &text);
    static Reply errorReply();

Q_SIGNALS:
    void providerChanged();
    void apiKeyChanged();
    void keySettledChanged();
    void modelNameChanged();
    void customEndpointChanged();
    void isGeneratingChanged();
    void connectionStatusTextChanged();

private:
    struct ToolAnswer;
    struct StreamOutcome {
        bool ok = false;
        QString text;
        bool cut = false; // the text reached its bound and the rest was dropped
    };

    // Stores a configuration field, saves, and announces the change if there was one.
    template <typename T>
    void saveField(T &field, const T &value, void (NaliaAIClient::*changed)());
    void persist();
    void takeStoredKey();
    void setGenerating(bool generating);
    void setConnectionStatusText(const QString &text);
    void reportFailure(const QString &description, const QString &key);
    // Adds to the status that the last reply reached its bound and lost the rest.
    void noteReplyCut();
    double temperature() const;

    QCoro::Task<Reply> replyInOnePiece(QString text, QList<ChatMessage> history, QString prompt);
    QCoro::Task<AITextOutcome> askGemini(QString text, QList<ChatMessage> history, QString key,
                                         QString prompt);
    QCoro::Task<AITextOutcome> callOpenAI(QString userText, QList<ChatMessage> history, QString key,
                                          QString prompt);
    QCoro::Task<AITextOutcome> callAnthropic(QString userText, QList<ChatMessage> history,
                                             QString key, QString prompt);
    QCoro::Task<AITextOutcome>
    postChatRequest(HttpsRequest request, QString key,
                    std::optional<QString> (*replyText)(const QJsonObject &));
    QCoro::Task<ToolAnswer> askToolPlanner(QUrl url, QString model, QString key, QByteArray body);
    QCoro::Task<StreamOutcome> streamOnce(QString model, QString key, QString prompt,
                                          QJsonArray contents, PartialHandler onPartial);

    NaliaConfigStore &m_store;
    QNetworkAccessManager m_network;
    AIProvider m_provider = AIProvider::gemini;
    QString m_apiKey;
    QString m_modelName;
    QString m_customEndpoint;
    bool m_isGenerating = false;
    QString m_connectionStatusText = QStringLiteral("Ready");
    std::optional<QString> m_stickyModel;
    QString m_extraSystemContext;
    std::chrono::milliseconds m_offlineReplyDelay{300};
    std::chrono::milliseconds m_streamIdleTimeout{8'000};
    std::chrono::milliseconds m_toolRoundTimeout{20'000};
};
