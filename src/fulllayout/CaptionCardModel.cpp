/*
 * Computes what the caption card shows directly from the controller and its speech services.
 * Nothing is cached, so a getter is current whenever it is read; the connections made in bind only
 * tell views to read again, grouped into text, mode and level changes. Without a controller the
 * getters give empty, false or zero values, while the actions need a controller to be set.
 */
#include "fulllayout/CaptionCardModel.h"

#include "controller/NaliaController.h"
#include "fulllayout/HeadFit.h"
#include "fulllayout/LayoutValues.h"
#include "platform/DesktopOpener.h"
#include "voice/SpeechManager.h"

#include <QClipboard>
#include <QGuiApplication>

CaptionCardModel::CaptionCardModel(QObject *parent)
    : ControllerViewModel(parent) {
}

CaptionCardModel::CaptionCardModel(NaliaController &controller, QObject *parent)
    : CaptionCardModel(parent) {
    setController(&controller);
}

void CaptionCardModel::bind(NaliaController &controller) {
    connect(&controller, &NaliaController::streamingTextChanged, this,
            &CaptionCardModel::textChanged);
    connect(&controller, &NaliaController::messagesChanged, this, &CaptionCardModel::textChanged);
    // Three sources share modeChanged: the live state drives the bars, hands-free the line limit,
    // and isSpeaking the speaking flag.
    connect(&controller, &NaliaController::liveStateChanged, this, &CaptionCardModel::modeChanged);
    connect(controller.speech()->listener(), &VoiceListener::handsFreeChanged, this,
            &CaptionCardModel::modeChanged);
    connect(controller.speech(), &SpeechManager::isSpeakingChanged, this,
            &CaptionCardModel::modeChanged);
    LayoutValues::watchLevel(controller, this, [this] { Q_EMIT levelChanged(); });
}

QString CaptionCardModel::text() const {
    if (!controller())
        return {};
    // A streaming text that is present but still empty wins over the last reply, so the old reply
    // disappears as soon as streaming starts.
    return controller()->streamingText().value_or(controller()->lastNaliaText());
}

bool CaptionCardModel::live() const {
    if (!controller())
        return {};
    return controller()->replyPending();
}

bool CaptionCardModel::typing() const {
    if (!controller())
        return {};
    return controller()->replyPending() && controller()->streamingTextForView().isEmpty();
}

int CaptionCardModel::maxLines() const {
    if (!controller())
        return {};
    return controller()->speech()->listener()->handsFree() ? 3 : 5;
}

bool CaptionCardModel::speaking() const {
    if (!controller())
        return {};
    return controller()->speech()->isSpeaking();
}

bool CaptionCardModel::barsActive() const {
    if (!controller())
        return {};
    return controller()->liveState() == NaliaController::LiveState::Speaking;
}

double CaptionCardModel::glowAmount() const {
    if (!controller())
        return {};
    // Scales the level down: 0.5 gives a glow of 0.35.
    return 0.7 * LayoutValues::level(*controller());
}

QString CaptionCardModel::fitted(const QString &text, const QFont &font, double width) const {
    // The line limit is read inside this call, where a QML binding does not see it; a view that
    // must refit when hands-free changes has to read maxLines itself.
    return HeadFit::fit(text, font, width, maxLines());
}

void CaptionCardModel::save() {
    controller()->saveLastReplyAsNote();
}

void CaptionCardModel::replay() {
    controller()->replay();
}

void CaptionCardModel::copy() {
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(controller()->lastNaliaText());
    controller()->flash(QStringLiteral("Copied reply"));
}

QUrl CaptionCardModel::emailUrl(const QString &text) {
    // Every character but the unreserved ones is encoded, so the text stays one body field.
    QUrl url(QStringLiteral("mailto:"));
    // "Tea & milk" becomes body=Tea%20%26%20milk; a bare ampersand would start another field.
    url.setQuery(QStringLiteral("body=") + QString::fromLatin1(QUrl::toPercentEncoding(text)),
                 QUrl::StrictMode);
    return url;
}

void CaptionCardModel::email() {
    DesktopOpener::openUrl(emailUrl(controller()->lastNaliaText()));
}

void CaptionCardModel::stop() {
    controller()->speech()->stopSpeaking();
}
