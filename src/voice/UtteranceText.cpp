/*
 * Reads a transcript for the listening modes by plain text matching: whether a wake phrase occurs,
 * where the command starts, and whether a lone word is mere noise. The first two share the wake
 * phrase search but not the same candidate list.
 */
#include "voice/UtteranceText.h"

#include "characters/WakeWord.h"
#include "core/TextRules.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// How the recogniser tends to hear "Nalia".
const QStringList misHearings = {QStringLiteral("dahlia"), QStringLiteral("nail ya"),
                                 QStringLiteral("nalya"), QStringLiteral("aliya")};

const QStringList fillers = {QStringLiteral("a"),  QStringLiteral("i"),  QStringLiteral("um"),
                             QStringLiteral("uh"), QStringLiteral("er"), QStringLiteral("oh")};

} // namespace

namespace UtteranceText {

bool hasWakePhrase(const QString &transcript) {
    const QStringList candidates = WakeWord::phrases() + misHearings;
    return std::any_of(candidates.cbegin(), candidates.cend(), [&](const QString &candidate) {
        return WakeWord::locate(transcript, candidate).has_value();
    });
}

QString commandFrom(const QString &transcript) {
    // Of the mis-hearings only this one is added, so a text accepted by hasWakePhrase() for
    // another may come back whole. The first candidate found wins, even if a later one stands
    // earlier in the text.
    const QStringList candidates = WakeWord::phrases() << QStringLiteral("nalya");
    for (const QString &candidate : candidates) {
        if (const auto found = WakeWord::locate(transcript, candidate))
            return transcript.mid(found->position);
    }
    return transcript;
}

bool isFiller(const QString &trimmedTranscript) {
    static const QRegularExpression space(QStringLiteral("\\s"));
    // Two words are never filler, so "um oh" passes as speech.
    if (trimmedTranscript.contains(space))
        return false;
    return TextRules::characterCount(trimmedTranscript) < 2 ||
           fillers.contains(trimmedTranscript.toLower());
}

} // namespace UtteranceText
