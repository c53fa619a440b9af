/*
 * Maps rows of the geminiVoices() table to the voice name kept in the shared settings and back.
 * Nothing is stored here: a choice goes to the settings, whose voiceNameChanged is passed on as
 * changed(), and QML then reads the index and the save problem again.
 */
#include "settings/GeminiVoiceChoice.h"

#include "core/NaliaConfigStore.h"
#include "core/NaliaSettings.h"
#include "settings/GeminiVoices.h"

#include <algorithm>

GeminiVoiceChoice::GeminiVoiceChoice(QObject *parent)
    : QObject(parent) {
    connect(&NaliaSettings::shared(), &NaliaSettings::voiceNameChanged, this,
            &GeminiVoiceChoice::changed);
}

QStringList GeminiVoiceChoice::labels() {
    QStringList rows;
    for (const GeminiVoice &voice : geminiVoices())
        rows.append(voice.name + QStringLiteral(" — ") + voice.style);
    return rows;
}

int GeminiVoiceChoice::currentIndex() const {
    const QString name = NaliaSettings::shared().voiceName();
    const QList<GeminiVoice> &voices = geminiVoices();
    const auto found =
        std::find_if(voices.begin(), voices.end(),
                     [&name](const GeminiVoice &voice) { return voice.name == name; });
    // The distance from the start of the table is the row, so "Kore", the second entry, gives 1.
    return found == voices.end() ? -1 : int(found - voices.begin());
}

QString GeminiVoiceChoice::saveProblem() const {
    if (NaliaSettings::shared().voiceNameSaved())
        return {};
    // The file's path is part of the text so that the user can see which file did not take the
    // choice.
    return QStringLiteral("The voice could not be saved to ") + NaliaConfigStore::shared().path() +
           QStringLiteral("; it is used until Nalia quits.");
}

void GeminiVoiceChoice::choose(int index) {
    if (index >= 0 && index < geminiVoices().size())
        NaliaSettings::shared().setVoiceName(geminiVoices().at(index).name);
}
