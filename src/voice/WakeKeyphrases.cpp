#include "voice/WakeKeyphrases.h"

namespace WakeKeyphrases {

QList<Keyphrase> forPhrases(const QStringList &phrases, const Spellings &spellings) {
    QList<Keyphrase> keyphrases;
    for (const QString &phrase : phrases) {
        QStringList words = phrase.split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        const double threshold = words.size() > 1 ? greetedThreshold : bareNameThreshold;
        for (const QString &spelling : spellings(words.last())) {
            words.last() = spelling;
            keyphrases.append({words.join(u' '), threshold});
        }
    }
    return keyphrases;
}

QByteArray fileText(const QList<Keyphrase> &keyphrases) {
    QByteArray text;
    for (const Keyphrase &keyphrase : keyphrases)
        text += keyphrase.words.toUtf8() + " /" + QByteArray::number(keyphrase.threshold, 'g', 3) +
                "/\n";
    return text;
}

} // namespace WakeKeyphrases
