#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The short interface sounds, synthesised sample by sample and written as 16-bit mono WAV.
class SoundSynth {
public:
    static constexpr int kSampleRate = 44100;

    // The sound names the buttons ask for ("Pop", "Tink", "Glass", "Purr").
    static QList<QString> names();
    // The WAV file of one sound; empty for an unknown name.
    static QByteArray wav(const QString &name);

private:
    static QList<float> pop();
    static QList<float> tink();
    static QList<float> glass();
    static QList<float> purr();
    static QByteArray encodeWav(const QList<float> &samples);
};
