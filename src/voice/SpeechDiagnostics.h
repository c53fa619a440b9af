#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What the diagnostics drive and read of the companion's voice, kept off its everyday face: a
// WAV played with the lip sync, a staged scene's voice, a muted output and the records of how
// speech stopped.
class SpeechDiagnostics {
public:
    // Plays the WAV with the envelope lip sync, or with `deadMeter` a flat envelope so that only
    // the stuck guard can open the mouth.
    virtual void testPlayWAV(const QByteArray &wav, bool deadMeter) = 0;
    // A staged screenshot scene's voice: the transcript, microphone level and mouth the views
    // show, with no microphone or speech behind them.
    virtual void showStagedVoice(const QString &transcript, double micLevel, int mouthFrame,
                                 double mouthOpenness) = 0;
    // Muted, speech moves the mouth at a volume no one hears and the wake cue stays silent.
    virtual bool testMute() const = 0;
    virtual void setTestMute(bool mute) = 0;
    // Why speech stopped while it was speaking, the last 20 times, oldest first.
    virtual QStringList stopLog() const = 0;
    // How often the stuck guard has shaken a frozen mouth loose.
    virtual int stuckResets() const = 0;

protected:
    ~SpeechDiagnostics() = default;
};
