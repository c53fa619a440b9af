#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantMap>

// A second media player on the session bus, served by the test itself under the name
// org.mpris.MediaPlayer2.<name>: it reports a fixed track and records the calls it gets.
class FakeMprisPlayer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(QVariantMap Metadata READ metadata)

public:
    FakeMprisPlayer(const QString &name, const QString &title, const QString &artist);
    ~FakeMprisPlayer() override;

    bool isRegistered() const { return m_registered; }
    QString playbackStatus() const { return m_status; }
    QVariantMap metadata() const;
    const QStringList &calls() const { return m_calls; }
    void setStatus(const QString &status) { m_status = status; }

public Q_SLOTS:
    void Play();
    void Pause();
    void PlayPause();
    void Stop();
    void Next();
    void Previous();
    void OpenUri(const QString &uri);

private:
    QString m_service;
    QString m_title;
    QString m_artist;
    QString m_status = QStringLiteral("Playing");
    QStringList m_calls;
    bool m_registered = false;
};
