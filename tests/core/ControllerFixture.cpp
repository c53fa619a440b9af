/*
 * Sets up the controller for the tests and gives them simple ways to drive and inspect it. A
 * use... method must run before start(), because it makes the AI client and configuration the
 * controller works with. After that, send() and the wait helpers run the event loop until replies
 * or speech have ended, and the readers look at the chat, the saved file or the newest request the
 * fake server received.
 */
#include "ControllerFixture.h"

#include "core/NaliaConfigStore.h"
#include "core/NaliaStore.h"
#include "platform/SecretStore.h"
#include "support/TestSupport.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

void ControllerFixture::useGemini() {
    makeClient({{"provider", "Google Gemini"},
                {"apiKey", key},
                {"modelName", model},
                {"fallbackModels", QJsonArray()},
                {"ttsModel", voiceModel}});
}

void ControllerFixture::useOffline() {
    // With neither key nor model given, the replies are made without asking a server.
    makeClient({{"provider", "Google Gemini"}});
}

void ControllerFixture::useGeminiWithTheKeyReadLater(bool keyStored) {
    makeClient({{"provider", "Google Gemini"},
                {"modelName", model},
                {"fallbackModels", QJsonArray()},
                {"ttsModel", voiceModel}});
    // The key has to be stored or removed before the new configuration store is made, as that one
    // begins its read on creation. The removal matters too, since an earlier test may have left a
    // key behind.
    const SecretStore secrets(NaliaConfigStore::defaultSecretService());
    if (keyStored)
        TestSupport::await(secrets.write(NaliaConfigStore::secretKeyName, key));
    else
        TestSupport::await(secrets.remove(NaliaConfigStore::secretKeyName));
    delete &NaliaConfigStore::shared(); // the one the client above made, reading at once
    NaliaConfigStore::sharedReadingKey(NaliaConfigStore::KeyRead::inBackground);
}

NaliaController &ControllerFixture::start(NaliaController::Parts parts) {
    auto voice = std::make_unique<SpeechManager>();
    voice->setVoiceEnabled(false);
    voice->diagnostics().setTestMute(true);
    SpeechManager::Timings timings;
    timings.repeatWindowSeconds = 0;
    timings.silentMinSeconds = 0.05;
    timings.silentMaxSeconds = 0.05;
    voice->setTimings(timings);
    // Kept as a plain pointer before ownership moves into the controller. It must not be used once
    // the controller is gone, or after a second start() has replaced it.
    speech = voice.get();
    parts.speech = std::move(voice);
    // Both functions read the fixture's members when called, so a test can change now or pick
    // after the controller has been made.
    parts.clock = [this] { return now; };
    parts.picker = [this](int) { return pick; };
    controller = std::make_unique<NaliaController>(std::move(parts));
    return *controller;
}

void ControllerFixture::send(const QString &text) {
    controller->send(text);
    waitForReplies();
}

void ControllerFixture::waitForReplies() {
    TestSupport::await(controller->repliesSettled());
}

void ControllerFixture::waitForSilence() {
    // The result of the wait is dropped: after five seconds this returns even if the voice still
    // talks, so a test that depends on silence has to check the state itself.
    QTest::qWaitFor([this] { return !speech->isSpeaking(); }, 5000);
}

QString ControllerFixture::toastAfter(const std::function<void()> &action) {
    // The spy is made before the action runs, so a toast shown straight away within the call is
    // counted too. The wait also asks for a toast to be present, since a change may be one
    // disappearing.
    QSignalSpy changes(controller.get(), &NaliaController::toastChanged);
    action();
    // An earlier toast may end first.
    if (!QTest::qWaitFor([&] { return !changes.isEmpty() && controller->toast(); }, 5000))
        return {};
    return *controller->toast();
}

QList<Conversation> ControllerFixture::savedChats() const {
    // Saves are written apart from the chat itself, so without the flush the file could still be
    // an older one.
    controller->flushSaves();
    return NaliaStore::loadConversations().records;
}

QStringList ControllerFixture::chatTexts() const {
    QStringList texts;
    for (const ChatMessage &message : controller->messages())
        texts.append(message.text);
    return texts;
}

QString ControllerFixture::requestText(const QString &path) const {
    const QList<FakeHttpRequest> requests = server.requestsTo(path);
    if (requests.isEmpty())
        return {};
    const QJsonObject body = requests.last().jsonBody();
    const QJsonArray contents = body["contents"].toArray();
    // The contents hold the whole conversation in order, so the last entry is the newest turn.
    return contents.last()["parts"][0]["text"].toString();
}

QString ControllerFixture::systemInstruction(const QString &path) const {
    const QList<FakeHttpRequest> requests = server.requestsTo(path);
    if (requests.isEmpty())
        return {};
    const QJsonObject body = requests.last().jsonBody();
    return body["system_instruction"]["parts"][0]["text"].toString();
}

void ControllerFixture::streamReply(const QStringList &pieces, std::chrono::milliseconds delay) {
    QList<QByteArray> events;
    for (const QString &piece : pieces)
        events.append(sseEvent(piece));
    // Queued for one request alone. Several calls are answered in the order they were made, and
    // after that the path's default applies.
    server.enqueue(streamPath(model), FakeHttpResponse::sse(events, delay));
}
