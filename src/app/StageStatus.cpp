/*
 * Boils the companion's state down to one pill or none. The rules run in falling priority: what
 * the companion is doing, then the wake word, then a notice about the voice. The result depends
 * only on the inputs passed in.
 */
#include "app/StageStatus.h"

#include "core/TextRules.h"

namespace {

// The system palette's named colours the pill uses.
const QColor purple(0xAF, 0x52, 0xDE);
const QColor green(0x34, 0xC7, 0x59);
const QColor cyan(0x32, 0xAD, 0xE6);
const QColor mint(0x00, 0xC7, 0xBE);
const QColor orange(0xFF, 0x95, 0x00);

// A notice about a used-up allowance only says that the backup voice speaks; any other is cut
// to fit the pill.
QString noticeText(const QString &notice) {
    // Lowered once so that the case of the notice does not matter: "Quota exceeded" becomes
    // "Backup voice".
    const QString lower = notice.toLower();
    if (lower.contains(QStringLiteral("limit")) || lower.contains(QStringLiteral("quota")))
        return QStringLiteral("Backup voice");
    return TextRules::leadingCharacters(notice, 28);
}

} // namespace

std::optional<StageStatus> StageStatus::of(const Inputs &inputs) {
    using LiveState = NaliaController::LiveState;
    switch (inputs.state) {
    case LiveState::Thinking:
        return StageStatus{"ellipsis", QStringLiteral("Thinking…"), purple};
    case LiveState::Speaking:
        return StageStatus{"speaker.wave.2.fill", QStringLiteral("Speaking"), green};
    case LiveState::Listening:
        // Until words have been heard the pill shows a fixed text, then the transcript in quotes.
        return StageStatus{"waveform",
                           inputs.transcript.isEmpty()
                               ? QStringLiteral("Listening…")
                               : QStringLiteral("“") + inputs.transcript + QStringLiteral("”"),
                           cyan};
    // The only state that goes on to the rules below.
    case LiveState::Idle:
        break;
    }
    // Both outcomes return, so a voice notice stays hidden for as long as wake-word mode is on.
    if (inputs.wakeWordMode)
        return StageStatus{"ear",
                           inputs.wakeWordDetected
                               ? QStringLiteral("Heard “") + inputs.wakeName + QStringLiteral("”…")
                               : QStringLiteral("Say “Hey ") + inputs.wakeName +
                                     QStringLiteral("”"),
                           mint};
    // With the voice switched off, a notice about it is not shown.
    if (inputs.voiceNotice.isEmpty() || !inputs.voiceEnabled)
        return std::nullopt;
    return StageStatus{"bolt.horizontal.circle.fill", noticeText(inputs.voiceNotice), orange};
}
