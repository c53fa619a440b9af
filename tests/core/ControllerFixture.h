#pragma once

#include "ai/AIClientFixture.h"
#include "controller/NaliaController.h"
#include "voice/SpeechManager.h"

#include <QDateTime>
#include <QJsonObject>
#include <QStringList>
#include <functional>
#include <memory>

// The real controller in the test's own HOME, its AI client pointed at the fake server, with
// a test clock, a fixed tap pick and a voice engine that only moves the mouth, briefly (what it
// was asked to say stays readable as its lastSpokenText).
class ControllerFixture : public AIClientFixture {
protected:
    static inline const QString key = QStringLiteral("AIzaSyTEST-controller-0001");
    static inline const QString model = QStringLiteral("m");
    static inline const QString voiceModel = QStringLiteral("voice-m");

    // Gemini with the one model and no fallbacks, or no key at all.
    void useGemini();
    void useOffline();
    // Gemini with the key only in the Secret Service, read in the background as the companion's
    // own launch reads it.
    void useGeminiWithTheKeyReadLater(bool keyStored = true);
    // Makes the controller; a configuration must be chosen first.
    NaliaController &start(NaliaController::Parts parts = {});

    // Sends and waits until every reply asked for has been appended.
    void send(const QString &text);
    void waitForReplies();
    // Waits until the voice engine's (silent) talking has ended.
    void waitForSilence();
    // Runs the action and waits for the toast it shows; empty when none came.
    QString toastAfter(const std::function<void()> &action);

    // conversations.json as it is once the saves handed over so far are written.
    QList<Conversation> savedChats() const;
    // The texts of the open chat, oldest first.
    QStringList chatTexts() const;
    // The text of the last user turn of the newest request to `path`.
    QString requestText(const QString &path) const;
    // The system instruction of the newest request to `path`.
    QString systemInstruction(const QString &path) const;
    // Streams `pieces` as one reply, a few milliseconds apart.
    void streamReply(const QStringList &pieces, std::chrono::milliseconds delay = {});

    QDateTime now = QDateTime(QDate(2026, 3, 3), QTime(14, 5));
    int pick = 0;
    std::unique_ptr<NaliaController> controller;
    SpeechManager *speech = nullptr;
};
