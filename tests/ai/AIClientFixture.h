#pragma once

#include "ai/NaliaAIClient.h"
#include "support/FakeHttpServer.h"
#include "support/QtPrinters.h"

#include <QJsonObject>
#include <gtest/gtest.h>
#include <memory>

// Keys in the shape of each provider's, for the configurations the tests write.
inline const QString googleKey = QStringLiteral("AIzaSyTEST-google-key-0001");
inline const QString anthropicKey = QStringLiteral("sk-ant-api03-TEST-key-0003");
inline const QString otherKey = QStringLiteral("sk-proj-TEST-key-0004");

// A test of the AI layer against the fake server: the configuration file is written into the
// test's own HOME and every service address points at the server.
class AIClientFixture : public ::testing::Test {
protected:
    static constexpr auto openAIPath = "/v1/chat/completions";
    static constexpr auto anthropicPath = "/v1/messages";

    // Writes `config` as the configuration file and creates the client from it.
    std::unique_ptr<NaliaAIClient> makeClient(const QJsonObject &config);
    QString configPath() const;

    static QString geminiPath(const QString &model, const QString &method = "generateContent");
    static QString streamPath(const QString &model);
    static FakeHttpResponse geminiReply(const QString &text);
    static FakeHttpResponse geminiError(int status, const QString &message);
    static QByteArray sseEvent(const QString &text, bool thought = false);
    static QList<ChatMessage> history(int count);

    FakeHttpServer server;
};
