#pragma once

#include "automation/MacActionResult.h"

#include <QByteArray>
#include <QCoroTask>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>

class ClipPlayer;

// The companion's playback centre: plays the four synthesised studio loops, drives the
// desktop's music player, and publishes what is playing for the views and the prompt.
class MusicCenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The music centre belongs to the controller")
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY isPlayingChanged)
    Q_PROPERTY(QString trackTitle READ trackTitle NOTIFY trackTitleChanged)
    Q_PROPERTY(QString artistName READ artistName NOTIFY artistNameChanged)
    Q_PROPERTY(QString sourceName READ sourceName NOTIFY sourceNameChanged)
    Q_PROPERTY(int currentStudioIndex READ currentStudioIndex NOTIFY currentStudioIndexChanged)
    Q_PROPERTY(float volume READ volume WRITE setVolume NOTIFY volumeChanged)
    Q_PROPERTY(QList<qreal> eqLevels READ eqLevels NOTIFY eqLevelsChanged)
    Q_PROPERTY(QVariantList studioTracks READ studioTracks CONSTANT)

public:
    explicit MusicCenter(QObject *parent = nullptr);
    ~MusicCenter() override;

    bool isPlaying() const { return m_isPlaying; }
    QString trackTitle() const { return m_trackTitle; }
    QString artistName() const { return m_artistName; }
    QString sourceName() const { return m_sourceName; }
    int currentStudioIndex() const { return m_currentStudioIndex; }
    float volume() const { return m_volume; }
    QList<qreal> eqLevels() const { return m_eqLevels; }
    // Title, artist, genre and icon of each studio loop, for the track menu.
    QVariantList studioTracks() const;
    // The player of the current studio loop; none before the first loop has started.
    const ClipPlayer *studioPlayer() const { return m_audioPlayer.get(); }

    void setVolume(float volume);

    // Starts a studio loop and finishes once it plays (or could not be played); any index
    // is accepted and wraps. The titles change at once; the loop's first start in a
    // process waits for its rendering, which runs off the main thread.
    QCoro::Task<> startStudioTrack(int index);
    // Reads the desktop player for Music into the published fields.
    QCoro::Task<> refreshFromAppleMusic();
    // Turns a free-text music request into playback; the answer is the sentence to show.
    QCoro::Task<MacActionResult> playRequestedMusic(const QString &query);
    // Shows a studio track as playing without making a sound (a staged screenshot scene).
    void showAsPlaying(const QString &title, const QString &artist);

public Q_SLOTS:
    void togglePlayPause();
    void playStudioTrack(int index);
    void pause();
    void nextTrack();
    void previousTrack();
    // Lowers the studio loop while the character speaks or listens.
    void setDucked(bool ducked);
    void stopStudioLoop();
    void togglePlayPauseSmart();

Q_SIGNALS:
    void isPlayingChanged();
    void trackTitleChanged();
    void artistNameChanged();
    void sourceNameChanged();
    void currentStudioIndexChanged();
    void volumeChanged();
    void eqLevelsChanged();

private:
    QCoro::Task<QByteArray> studioWAV(int index);
    QCoro::Task<> skipExternal(bool forward);
    QCoro::Task<> syncExternalNowPlaying();
    QString playStudioForRequest(int index, const QString &genre);
    void showTrack(const QString &title, const QString &artist, const QString &source);
    void setPlaying(bool playing);
    float playerVolume() const;
    void startEQTimer();
    void stopEQTimer();
    void animateEQ();

    bool m_isPlaying = false;
    QString m_trackTitle = QStringLiteral("Midnight Espresso");
    QString m_artistName = QStringLiteral("Nalia Lo-Fi Studio");
    QString m_sourceName = QStringLiteral("Nalia Studio");
    int m_currentStudioIndex = 0;
    float m_volume = 0.65f;
    QList<qreal> m_eqLevels = {0.2, 0.35, 0.5, 0.3, 0.6, 0.4, 0.25};
    std::unique_ptr<ClipPlayer> m_audioPlayer;
    QTimer m_eqTimer;
    bool m_isDucked = false;
    // Each loop's WAV, kept for the life of the process (a future while it renders).
    QHash<QString, QFuture<QByteArray>> m_cachedStudioWAVs;
    // Counts studio starts and pauses, so that a start overtaken while its loop rendered
    // gives way.
    quint64 m_studioRequest = 0;
};
