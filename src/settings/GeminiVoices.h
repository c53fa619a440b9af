#pragma once

#include <QList>
#include <QString>

// One cloud (Gemini) voice: the name sent to the speech service and the word for its style.
struct GeminiVoice {
    QString name;
    QString style;
};

// The 30 cloud voices, in the order the settings offer them.
const QList<GeminiVoice> &geminiVoices();
