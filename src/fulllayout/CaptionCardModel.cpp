#include "fulllayout/CaptionCardModel.h"

#include "controller/NaliaController.h"
#include "fulllayout/HeadFit.h"
#include "fulllayout/LayoutValues.h"
#include "platform/DesktopOpener.h"
#include "voice/SpeechManager.h"

#include <QClipboard>
#include <QGuiApplication>

CaptionCardModel::CaptionCardModel(QObject *parent)
    : CaptionCardModel(NaliaController::shared(), parent) {
}

CaptionCardModel::CaptionCardModel(NaliaController &controller, QObject *parent)
    : QObject(parent)
    , m_controller(controller) {
    connect(&controller, &NaliaController::streamingTextChanged, this,
            &CaptionCardModel::textChanged);
    connect(&controller, &NaliaController::messagesChanged, this, &CaptionCardModel::textChanged);
    connect(&controller, &NaliaController::liveStateChanged, this, &CaptionCardModel::modeChanged);
    connect(controller.speech()->listener(), &VoiceListener::handsFreeChanged, this,
            &CaptionCardModel::modeChanged);
    connect(controller.speech(), &SpeechManager::isSpeakingChanged, this,
            &CaptionCardModel::modeChanged);
    LayoutValues::watchLevel(controller, this, [this] { Q_EMIT levelChanged(); });
}

QString CaptionCardModel::text() const {
    return m_controller.streamingText().value_or(m_controller.lastNaliaText());
}

bool CaptionCardModel::live() const {
    return m_controller.replyPending();
}

bool CaptionCardModel::typing() const {
    return m_controller.replyPending() && m_controller.streamingTextForView().isEmpty();
}

int CaptionCardModel::maxLines() const {
    return m_controller.speech()->listener()->handsFree() ? 3 : 5;
}

bool CaptionCardModel::speaking() const {
    return m_controller.speech()->isSpeaking();
}

bool CaptionCardModel::barsActive() const {
    return m_controller.liveState() == NaliaController::LiveState::Speaking;
}

double CaptionCardModel::glowAmount() const {
    return 0.7 * LayoutValues::level(m_controller);
}

QString CaptionCardModel::fitted(const QString &text, const QFont &font, double width) const {
    return HeadFit::fit(text, font, width, maxLines());
}

void CaptionCardModel::save() {
    m_controller.saveLastReplyAsNote();
}

void CaptionCardModel::replay() {
    m_controller.replay();
}

void CaptionCardModel::copy() {
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(m_controller.lastNaliaText());
    m_controller.flash(QStringLiteral("Copied reply"));
}

QUrl CaptionCardModel::emailUrl(const QString &text) {
    // Every character but the unreserved ones is encoded, so the text stays one body field.
    QUrl url(QStringLiteral("mailto:"));
    url.setQuery(QStringLiteral("body=") + QString::fromLatin1(QUrl::toPercentEncoding(text)),
                 QUrl::StrictMode);
    return url;
}

void CaptionCardModel::email() {
    DesktopOpener::openUrl(emailUrl(m_controller.lastNaliaText()));
}

void CaptionCardModel::stop() {
    m_controller.speech()->stopSpeaking();
}
