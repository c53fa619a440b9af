/*
 * Turns a WAV recording into words through one of two web services. transcribe picks the service
 * from the client's provider and key, starts a timer that trips a shared stop source, and awaits
 * viaGemini or viaOpenAI with its token. Both give nothing for a failure but an empty string when
 * the service heard no words, so callers must keep the two apart. The object may be deleted while
 * a request is under way, which is why a QPointer is checked after the waits in transcribe and
 * viaOpenAI.
 */
#include "ai/CloudTranscriber.h"

#include "ai/GeminiTextService.h"
#include "ai/NaliaAIClient.h"
#include "core/AIRoute.h"
#include "core/HttpsRequest.h"
#include "core/NaliaConfigStore.h"

#include <QCoroFuture>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>
#include <QUuid>

namespace {

QByteArray formField(const QByteArray &boundary, const QByteArray &disposition,
                     const QByteArray &value, const QByteArray &type = {}) {
    // A blank line parts the headers from the value, and the closing line break belongs to the
    // next delimiter, so binary audio passes through unchanged. Without a type the Content-Type
    // header is left out.
    QByteArray field = "--" + boundary + "\r\nContent-Disposition: form-data; " + disposition;
    if (!type.isEmpty())
        field += "\r\nContent-Type: " + type;
    return field + "\r\n\r\n" + value + "\r\n";
}

// The form /audio/transcriptions takes: the model, the answer as JSON, and the file.
QByteArray transcriptionForm(const QByteArray &boundary, const QString &model,
                             const QByteArray &wav) {
    // Each field opens with two hyphens and the boundary; the form ends with two more after it, so
    // boundary "ab" closes as "--ab--".
    return formField(boundary, R"(name="model")", model.toUtf8()) +
           formField(boundary, R"(name="response_format")", "json") +
           formField(boundary, R"(name="file"; filename="speech.wav")", wav, "audio/wav") + "--" +
           boundary + "--\r\n";
}

// "text" of a JSON answer, trimmed; nothing when the answer has no such string.
std::optional<QString> transcriptionText(const QByteArray &body) {
    // A body that fails to parse becomes an empty object here, so broken JSON and a missing field
    // both end in the type check below.
    const QJsonValue text = QJsonDocument::fromJson(body).object().value(QLatin1String("text"));
    if (!text.isString())
        return std::nullopt;
    return text.toString().trimmed();
}

} // namespace

const QString CloudTranscriber::instruction = QStringLiteral(
    "You transcribe speech. Answer with exactly the words spoken in the recording, in the "
    "language spoken, and nothing else: no comments, labels, quotation marks or descriptions of "
    "sounds. If no words are spoken, answer with nothing.");

// The client is held by reference and read anew for each recording, so it must outlive this
// object.
CloudTranscriber::CloudTranscriber(const NaliaAIClient &client, QObject *parent)
    : QObject(parent)
    , m_client(client) {
}

QCoro::Task<std::optional<QString>> CloudTranscriber::transcribe(QByteArray wav) {
    const QString key = m_client.apiKey().trimmed();
    const AIRoute route = AIRoutes::routeFor(m_client.provider(), key);
    // Leaving here, before any request is built, is what keeps the audio on the machine for every
    // other route.
    if (route != AIRoute::gemini && route != AIRoute::openAI)
        co_return std::nullopt;

    // The time limit holds for the whole transcription, however many requests it takes.
    const QPointer<CloudTranscriber> self(this);
    // Shared ownership lets the timer's callback run after this coroutine has ended: it then trips
    // a stop source nobody waits on. With this object as its context, the timer does not fire once
    // the object is gone.
    const auto deadline = std::make_shared<std::stop_source>();
    QTimer::singleShot(m_timeout, this, [deadline] { deadline->request_stop(); });
    std::optional<QString> said;
    if (route == AIRoute::gemini)
        said = co_await viaGemini(std::move(wav), key, deadline->get_token());
    else
        said = co_await viaOpenAI(std::move(wav), key, deadline->get_token());
    // An answer that arrives just as the limit passes is dropped too, so a caller never gets words
    // later than the deadline allows.
    if (!self || deadline->stop_requested())
        co_return std::nullopt;
    co_return said;
}

QJsonArray CloudTranscriber::geminiContents(const QByteArray &wav) {
    const QJsonObject audio{{QStringLiteral("mimeType"), QStringLiteral("audio/wav")},
                            {QStringLiteral("data"), QString::fromLatin1(wav.toBase64())}};
    const QJsonArray parts{
        QJsonObject{{QStringLiteral("text"), QStringLiteral("Transcribe this recording.")}},
        QJsonObject{{QStringLiteral("inlineData"), audio}}};
    return {QJsonObject{{QStringLiteral("role"), QStringLiteral("user")},
                        {QStringLiteral("parts"), parts}}};
}

// Walks the replies' model chain, as a reply does, until a model answers or time runs out.
QCoro::Task<std::optional<QString>> CloudTranscriber::viaGemini(QByteArray wav, QString key,
                                                                std::stop_token stop) {
    const GeminiTextService service{key, NaliaConfigStore::shared().geminiBaseURL(), stop};
    const QJsonArray contents = geminiContents(wav);
    // A plain failure moves on to the next model. Success or an empty answer ends the walk, since
    // both are results.
    for (const QString &model : m_client.geminiModelChain()) {
        const AITextOutcome outcome =
            co_await service.generateOnce(model, instruction, contents, 0.0);
        if (outcome.ok)
            co_return outcome.text;
        // An empty string says that nothing was spoken; returning nothing instead would report a
        // failure, and trying further models would only repeat the question.
        if (outcome.answeredEmpty)
            co_return QString();
        // Once the token is stopped, further models would be asked with a request that is already
        // cancelled.
        if (stop.stop_requested())
            break;
    }
    co_return std::nullopt;
}

QUrl CloudTranscriber::transcriptionsAddress(const QString &chatAddress) {
    static const QString chatPath = QStringLiteral("/chat/completions");
    QUrl url(chatAddress.trimmed(), QUrl::StrictMode);
    QString path = url.path();
    // The match is exact at the end of the path: a trailing slash after "completions" gives an
    // empty address, and viaOpenAI then sends nothing.
    if (!url.isValid() || !path.endsWith(chatPath))
        return {};
    // For example "/v1/chat/completions" loses its last 17 characters and becomes
    // "/v1/audio/transcriptions". Host and port stay, while the query, meant for the chat
    // endpoint, is removed.
    path.chop(chatPath.size());
    url.setPath(path + QStringLiteral("/audio/transcriptions"));
    url.setQuery(QString());
    return url;
}

QString CloudTranscriber::transcriptionModel(const QString &configured) {
    const QString model = configured.trimmed();
    // The test looks for a part of the name in any letter case, so a model name with a prefix or
    // suffix is kept as configured. An empty name or a chat model falls through to the default.
    if (model.contains(QLatin1String("whisper"), Qt::CaseInsensitive) ||
        model.contains(QLatin1String("transcribe"), Qt::CaseInsensitive))
        return model;
    return QStringLiteral("whisper-1");
}

QCoro::Task<std::optional<QString>> CloudTranscriber::viaOpenAI(QByteArray wav, QString key,
                                                                std::stop_token stop) {
    const QUrl url = transcriptionsAddress(m_client.openAIAddress());
    if (url.isEmpty() || m_withoutTranscription.contains(url))
        co_return std::nullopt;
    // The Id128 form is 32 hexadecimal digits without braces or hyphens, so it needs no quoting in
    // the header. The header and the form must carry the same boundary.
    const QByteArray boundary = QUuid::createUuid().toByteArray(QUuid::Id128);
    const QPointer<CloudTranscriber> self(this);
    const HttpsAnswer answer =
        co_await HttpsRequest::post(
            url, transcriptionForm(boundary, transcriptionModel(m_client.modelName()), wav),
            "multipart/form-data; boundary=" + boundary, m_timeout)
            .withKey("Authorization", key, "Bearer ")
            .stoppedBy(stop)
            .send(m_network);
    // This has to come before the set below is touched, as that is a member of an object that may
    // be gone.
    if (!self)
        co_return std::nullopt;
    // Only a 404 is remembered. Timeouts and other statuses leave the address open for the next
    // recording.
    if (answer.arrived() && answer.status == 404)
        m_withoutTranscription.insert(url);
    if (!answer.succeeded())
        co_return std::nullopt;
    co_return transcriptionText(answer.body);
}
