#pragma once

#include <QAudioDevice>
#include <QMediaDevices>
#include <QObject>
#include <QProcess>
#include <QString>

// The system's default audio output, followed as it changes (headphones plugged in, another
// speaker picked). Qt's own default device does not follow the sound server's default, so the
// sound server is asked (pactl, which PulseAudio and PipeWire both answer) and watched for
// changes; without it Qt's answer stands. Main thread.
class DefaultAudioOutput : public QObject {
    Q_OBJECT
public:
    static DefaultAudioOutput &shared();
    ~DefaultAudioOutput() override;

    // The output device; null when there is none.
    QAudioDevice device() const;
    // Its name as shown to people; empty when there is none.
    QString description() const { return device().description(); }

Q_SIGNALS:
    void changed(const QAudioDevice &device);

private:
    DefaultAudioOutput();
    void readEvents();
    void announceChange();

    QMediaDevices m_devices;
    QProcess m_events;
    QProcess m_query;
    QString m_sinkName;
    QByteArray m_deviceID; // of the device last announced
};
