/*
 * Guesses from single words whether a message may ask for a desktop action, accepting false alarms
 * in exchange for a test that needs no parsing.
 */
#include "automation/MacControlTools.h"

#include <QStringList>

namespace MacControl {

bool looksLikeMacRequest(const QString &text) {
    // Entries must be lower-case, because the text is lowered before the comparison. The space at
    // the end of "open " is part of the keyword: "open mail" matches, "opened mail" does not.
    static const QStringList keywords = {
        QStringLiteral("music"),     QStringLiteral("song"),       QStringLiteral("play"),
        QStringLiteral("pause"),     QStringLiteral("resume"),     QStringLiteral("skip"),
        QStringLiteral("next"),      QStringLiteral("previous"),   QStringLiteral("track"),
        QStringLiteral("album"),     QStringLiteral("artist"),     QStringLiteral("playlist"),
        QStringLiteral("volume"),    QStringLiteral("louder"),     QStringLiteral("quieter"),
        QStringLiteral("mute"),      QStringLiteral("note"),       QStringLiteral("safari"),
        QStringLiteral("tab"),       QStringLiteral("website"),    QStringLiteral("url"),
        QStringLiteral("open "),     QStringLiteral("search"),     QStringLiteral("google"),
        QStringLiteral("look up"),   QStringLiteral("remind"),     QStringLiteral("calendar"),
        QStringLiteral("event"),     QStringLiteral("meeting"),    QStringLiteral("schedule"),
        QStringLiteral("agenda"),    QStringLiteral("finder"),     QStringLiteral("folder"),
        QStringLiteral("downloads"), QStringLiteral("desktop"),    QStringLiteral("documents"),
        QStringLiteral("dark mode"), QStringLiteral("light mode"), QStringLiteral("launch"),
        QStringLiteral("playing"),   QStringLiteral(".com"),       QStringLiteral("http"),
        QStringLiteral("today"),
    };
    const QString lowered = text.toLower();
    for (const QString &keyword : keywords) {
        // The first hit settles the answer, wherever it stands in a word: "table" counts because
        // of "tab", and "display" because of "play". Empty text contains none of the keywords and
        // gives false.
        if (lowered.contains(keyword))
            return true;
    }
    return false;
}

} // namespace MacControl
