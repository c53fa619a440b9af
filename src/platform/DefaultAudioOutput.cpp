#include "platform/DefaultAudioOutput.h"

#include "platform/AppOwned.h"

DefaultAudioOutput &DefaultAudioOutput::shared() {
    static QPointer<DefaultAudioOutput> output;
    return AppOwned::instance(output, [] { return new DefaultAudioOutput; });
}

DefaultAudioOutput::DefaultAudioOutput() {
    m_query.start(QStringLiteral("pactl"), {QStringLiteral("get-default-sink")});
    if (m_query.waitForFinished(2000) && m_query.exitCode() == 0)
        m_sinkName = QString::fromUtf8(m_query.readAllStandardOutput()).trimmed();
    m_deviceID = device().id();
    connect(&m_query, &QProcess::finished, this, [this] {
        if (m_query.exitCode() == 0)
            m_sinkName = QString::fromUtf8(m_query.readAllStandardOutput()).trimmed();
        announceChange();
    });
    connect(&m_events, &QProcess::readyReadStandardOutput, this, &DefaultAudioOutput::readEvents);
    m_events.start(QStringLiteral("pactl"), {QStringLiteral("subscribe")});
    // Where no sound server answers pactl, Qt's own list of outputs is all there is to go by.
    connect(&m_devices, &QMediaDevices::audioOutputsChanged, this,
            &DefaultAudioOutput::announceChange);
}

DefaultAudioOutput::~DefaultAudioOutput() {
    // A pactl still running ends here, while the members its handlers write still exist, and
    // without reaching them: a query destroyed as a member would report its end into fields
    // already gone.
    for (QProcess *process : {&m_events, &m_query}) {
        process->disconnect(this);
        process->kill();
        process->waitForFinished(1000);
    }
}

QAudioDevice DefaultAudioOutput::device() const {
    const QList<QAudioDevice> outputs = QMediaDevices::audioOutputs();
    for (const QAudioDevice &output : outputs) {
        if (output.id() == m_sinkName.toUtf8())
            return output;
    }
    return QMediaDevices::defaultAudioOutput();
}

void DefaultAudioOutput::readEvents() {
    bool serverChanged = false;
    while (m_events.canReadLine()) {
        if (m_events.readLine().contains("on server"))
            serverChanged = true;
    }
    if (serverChanged && m_query.state() == QProcess::NotRunning)
        m_query.start(QStringLiteral("pactl"), {QStringLiteral("get-default-sink")});
}

void DefaultAudioOutput::announceChange() {
    const QAudioDevice current = device();
    if (current.id() == m_deviceID)
        return;
    m_deviceID = current.id();
    Q_EMIT changed(current);
}
