/*
 * Turns sampled mouth-frame numbers into report text and keeps no state between calls. For a
 * recording, analyse first measures the numbers themselves, then passes them to artStabilityLine,
 * which replays them through CharacterArt for each character and expression to see whether the
 * drawn image would have changed. The talking substitutes need no recording: they come from
 * comparing each expression with the one the art returns for talking.
 */
#include "diagnostics/LipSyncAnalysis.h"

#include "characters/CharacterArt.h"
#include "characters/NaliaCharacter.h"

#include <QSet>
#include <algorithm>

namespace LipSyncAnalysis {

namespace {

const QString arrow = QStringLiteral("\u2192");

QString seconds(qsizetype values, int decimals) {
    return QString::number(double(values) * secondsPerValue, 'f', decimals);
}

// Counts neighbouring pairs that differ, so 0, 0, 2, 2, 1 gives 2 and a single value gives 0.
qsizetype changes(const QList<int> &recording) {
    qsizetype count = 0;
    for (qsizetype i = 1; i < recording.size(); ++i)
        count += recording.at(i) != recording.at(i - 1) ? 1 : 0;
    return count;
}

QString framesUsed(const QList<int> &recording) {
    QList<int> distinct = recording;
    // Sorting comes first because std::unique drops only adjacent duplicates: 2, 0, 2, 1 ends as
    // [0, 1, 2].
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    QStringList numbers;
    for (const int frame : distinct)
        numbers.append(QString::number(frame));
    return QLatin1Char('[') + numbers.join(QStringLiteral(", ")) + QLatin1Char(']');
}

qsizetype longestRun(const QStringList &keys) {
    qsizetype longest = 0;
    qsizetype run = 0;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        // The index test must stay first, as it keeps at(i - 1) from being reached for the first
        // key. Keys a, a, b give runs 1, 2, 1.
        run = i > 0 && keys.at(i) == keys.at(i - 1) ? run + 1 : 1;
        longest = std::max(longest, run);
    }
    return longest;
}

// Which images the stage would have drawn, combination by combination.
QString artStabilityLine(CharacterArt &art, const QList<int> &recording) {
    QStringList statics;
    qsizetype longest = 0;
    QString longestLabel;
    for (const NaliaCharacter &character : NaliaCharacter::all()) {
        for (const FaceExpression expression : FaceExpression::allCases()) {
            // The images are those of the face drawn while talking, but the label keeps the
            // expression that was asked for.
            const FaceExpression drawn = art.talkingExpression(character.id, expression);
            QStringList keys;
            keys.reserve(recording.size());
            for (const int frame : recording)
                keys.append(art.frameBase(character.id, drawn, frame));
            const QString label = character.id + QLatin1Char('/') + expression.rawValue();
            const qsizetype run = longestRun(keys);
            // The strict comparison leaves the first combination named when several tie.
            if (run > longest) {
                longest = run;
                longestLabel = label;
            }
            // One distinct key means one image throughout, so a recording of a single value lists
            // every combination as static.
            if (QSet<QString>(keys.cbegin(), keys.cend()).size() < 2)
                statics.append(label + arrow + drawn.rawValue());
        }
    }
    return QStringLiteral("   all %1 characters \u00d7 %2 expressions: static combos=")
               .arg(NaliaCharacter::all().size())
               .arg(FaceExpression::allCases().size()) +
           (statics.isEmpty() ? QStringLiteral("none") : statics.join(QStringLiteral(", "))) +
           QStringLiteral("; longest unchanged image=") + seconds(longest, 2) +
           QStringLiteral("s (") + longestLabel + QStringLiteral(")\n");
}

} // namespace

QString analyse(CharacterArt &art, const QString &name, const QList<int> &recording) {
    // Stops an empty recording before the art survey, which would otherwise report every
    // combination as static.
    if (recording.isEmpty())
        return name + QStringLiteral(": NO AUDIO (engine unavailable)\n");
    return name + QStringLiteral(": ") + seconds(recording.size(), 1) +
           QStringLiteral("s, mouth-frame changes=") + QString::number(changes(recording)) +
           QStringLiteral(", frames used=") + framesUsed(recording) + QLatin1Char('\n') +
           artStabilityLine(art, recording);
}

QString substitutesLine(CharacterArt &art, const NaliaCharacter &character) {
    QStringList items;
    for (const FaceExpression expression : FaceExpression::allCases()) {
        const FaceExpression drawn = art.talkingExpression(character.id, expression);
        if (drawn != expression)
            items.append(expression.rawValue() + arrow + drawn.rawValue());
    }
    return QStringLiteral("talking substitutes ") + character.id + QStringLiteral(": ") +
           (items.isEmpty() ? QStringLiteral("none") : items.join(QLatin1Char(' '))) +
           QLatin1Char('\n');
}

} // namespace LipSyncAnalysis
