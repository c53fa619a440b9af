#include "AIClientFixture.h"

#include "support/TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>

std::unique_ptr<NaliaAIClient> AIClientFixture::makeClient(const QJsonObject &config) {
    TestSupport::writeFile(configPath(), QJsonDocument(config).toJson());
    qputenv("NALIA_CONFIG", configPath().toUtf8());
    qputenv("NALIA_GEMINI_BASE_URL", server.url("/v1beta").toUtf8());
    qputenv("NALIA_OPENAI_URL", server.url(openAIPath).toUtf8());
    qputenv("NALIA_ANTHROPIC_URL", server.url(anthropicPath).toUtf8());
    return std::make_unique<NaliaAIClient>();
}

QString AIClientFixture::configPath() const {
    return TestSupport::homeDir() + "/nalia_config.json";
}

QString AIClientFixture::geminiPath(const QString &model, const QString &method) {
    return "/v1beta/models/" + model + ":" + method;
}

QString AIClientFixture::streamPath(const QString &model) {
    return geminiPath(model, "streamGenerateContent");
}

FakeHttpResponse AIClientFixture::geminiReply(const QString &text) {
    const QJsonObject part{{"text", text}};
    const QJsonObject candidate{{"content", QJsonObject{{"parts", QJsonArray{part}}}},
                                {"finishReason", "STOP"}};
    return FakeHttpResponse::json({{"candidates", QJsonArray{candidate}}});
}

FakeHttpResponse AIClientFixture::geminiError(int status, const QString &message) {
    return FakeHttpResponse::json({{"error", QJsonObject{{"code", status}, {"message", message}}}},
                                  status);
}

QByteArray AIClientFixture::sseEvent(const QString &text, bool thought) {
    QJsonObject part{{"text", text}};
    if (thought)
        part.insert("thought", true);
    const QJsonObject candidate{{"content", QJsonObject{{"parts", QJsonArray{part}}}}};
    return "data: " +
           QJsonDocument(QJsonObject{{"candidates", QJsonArray{candidate}}})
               .toJson(QJsonDocument::Compact) +
           "\r\n\r\n";
}

QList<ChatMessage> AIClientFixture::history(int count) {
    QList<ChatMessage> messages;
    for (int i = 0; i < count; ++i)
        messages.append(ChatMessage::make(i % 2 == 0, QStringLiteral("message %1").arg(i),
                                          NaliaEmotion::happy));
    return messages;
}
