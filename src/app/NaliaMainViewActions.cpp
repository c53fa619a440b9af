/*
 * Carries each click and tap of the stage column to the object that does the work: the controller,
 * its speech manager, the character store or the window's frame. Most handlers play a sound and
 * pass the request on in one call, while the stop, tap and carousel-chip handlers are silent. Only
 * the typed text and the state of a pick are kept in the view itself.
 */
#include "app/MainWindowModel.h"
#include "app/NaliaMainView.h"
#include "characters/CharacterStore.h"
#include "characters/NaliaCharacter.h"
#include "controller/NaliaController.h"
#include "ui/ArcadeFX.h"
#include "voice/SpeechManager.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

void play(const char *sound) {
    ArcadeFX::shared().play(QString::fromLatin1(sound));
}

} // namespace

void NaliaMainView::submit() {
    // A copy, so emptying the field below does not touch the text that is sent.
    const QString text = m_input.trimmed();
    if (text.isEmpty())
        return;
    play("Tink");
    // The field is emptied first: a second Return while the message travels finds nothing.
    setInput(QString());
    m_controller.send(text);
}

void NaliaMainView::suggest(const QString &text) {
    // toggleChats() plays the sound itself, so this branch leaves before the one below.
    if (text == QStringLiteral("Open Chats"))
        return toggleChats();
    play("Tink");
    // Chips are told apart by their exact wording. A label changed in suggestions() but not here
    // would be sent to the companion as a chat message.
    if (text == QStringLiteral("Start 25m Focus"))
        m_controller.startFocusSession(25, QStringLiteral("Deep Focus"), true);
    else if (text == QStringLiteral("Summarize clipboard"))
        m_controller.summarizeClipboard();
    else
        m_controller.send(text);
}

void NaliaMainView::toggleChats() {
    play("Tink");
    m_controller.togglePanel(NaliaController::SidePanel::History);
}

void NaliaMainView::replay() {
    play("Tink");
    m_controller.replay();
}

// Nothing to copy is no reason to empty the clipboard or to say so.
void NaliaMainView::copyReply() {
    play("Tink");
    const QString text = m_controller.lastNaliaText();
    if (text.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(text);
    m_controller.flash(QStringLiteral("Copied reply"));
}

void NaliaMainView::saveReplyAsNote() {
    play("Tink");
    m_controller.saveLastReplyAsNote();
}

void NaliaMainView::togglePanel(int panel) {
    play("Pop");
    // The cast takes any number, so callers must pass one that belongs to a SidePanel value.
    m_controller.togglePanel(NaliaController::SidePanel(panel));
}

void NaliaMainView::newChat() {
    play("Pop");
    m_controller.newChat();
}

void NaliaMainView::toggleFocus() {
    play("Pop");
    // An end date that is set stands for a running session, so the same button stops it.
    if (m_controller.focusEndDate())
        m_controller.stopFocusSession();
    else
        m_controller.startFocusSession(25, QStringLiteral("Deep Focus"), true);
}

void NaliaMainView::toggleCarousel() {
    play("Pop");
    setCarouselShown(!carouselShown());
}

void NaliaMainView::summarizeClipboard() {
    play("Pop");
    m_controller.summarizeClipboard();
}

void NaliaMainView::pushToTalk() {
    play("Pop");
    m_controller.pushToTalk();
}

void NaliaMainView::stopSpeaking() {
    m_controller.speech()->stopSpeaking();
}

void NaliaMainView::stopFocus() {
    m_controller.stopFocusSession();
}

void NaliaMainView::tapCharacter() {
    m_controller.tapReaction();
}

void NaliaMainView::pick(const QString &characterId) {
    play("Purr");
    CharacterStore &characters = CharacterStore::shared();
    characters.setSelectedID(characterId);
    // Set before the signal, because confetti() reads true from a valid start time.
    m_confettiStart = QDateTime::currentDateTime();
    Q_EMIT confettiChanged();
    // Starting a running timer begins its time anew: with the default 1700 ms, a second pick after
    // 1000 ms moves the timeout to 2700 ms after the first pick.
    m_confettiEnd.start(m_timing.confettiLife);
    // Bound to this view: the close never outlives it.
    QTimer::singleShot(m_timing.pickClose, this, [this] { setCarouselShown(false); });

    const NaliaCharacter &picked = NaliaCharacter::byID(characterId);
    const QString name = characters.name(picked);
    const QString greeting = picked.greeting(name);
    const QList<ChatMessage> &messages = m_controller.messages();
    // A single message not written by the user counts as the old greeting. An empty chat or a
    // longer one keeps its messages, and the new greeting is only spoken.
    if (messages.size() == 1 && !messages.constFirst().isUser)
        m_controller.setMessages({ChatMessage::make(false, greeting, NaliaEmotion::happy)});
    m_controller.speech()->speak(greeting, NaliaEmotion::happy);
    m_controller.flash(name + QStringLiteral(" joined the party!"));
}

void NaliaMainView::chooseExpression(const QString &rawName) {
    CharacterStore::shared().pickExpressionNamed(rawName);
}

void NaliaMainView::switchFraming() {
    // Any mode other than closeup leads to closeup.
    m_controller.setStageMode(m_controller.stageMode() == CameraStageMode::closeup
                                  ? CameraStageMode::wideStage
                                  : CameraStageMode::closeup);
}

void NaliaMainView::goMini() {
    m_controller.toggleMini();
}

void NaliaMainView::openSettings() {
    m_frame.openSettings();
}
