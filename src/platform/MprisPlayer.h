#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <optional>

// One MPRIS2 media player on the session bus (org.mpris.MediaPlayer2.*): the desktop's
// counterpart of the music applications that other programs can drive. Calls carry every
// outside value (addresses) as D-Bus arguments and answer false when the player did not.
class MprisPlayer {
public:
    // What the player reports: "Playing", "Paused" or "Stopped", and its current track
    // (its length in microseconds is 0 until the player knows it; the album is empty when the
    // track names none).
    struct State {
        QString status;
        QString title;
        QString artist;
        qint64 length = 0;
        QString album;

        bool isPlaying() const { return status == QLatin1String("Playing"); }
        bool operator==(const State &) const = default;
    };

    explicit MprisPlayer(QString service);
    const QString &service() const { return m_service; }

    // The bus names of every player on the session bus, sorted.
    static QCoro::Task<QStringList> services();
    // The player for an application: the one named for it, else the one playing, else the
    // first; none when no player is on the bus.
    static QCoro::Task<std::optional<MprisPlayer>> find(const QString &application);
    // The same choice among the given players.
    static QCoro::Task<std::optional<MprisPlayer>> choose(QStringList services,
                                                          QString application);

    QCoro::Task<bool> playPause() const;
    QCoro::Task<bool> play() const;
    QCoro::Task<bool> pause() const;
    QCoro::Task<bool> stop() const;
    QCoro::Task<bool> next() const;
    QCoro::Task<bool> previous() const;
    QCoro::Task<bool> openUri(const QString &uri) const;
    // None when the player does not answer.
    QCoro::Task<std::optional<State>> state() const;
    // The player's own volume, 0 to 1; none when the player does not answer or has none.
    QCoro::Task<std::optional<double>> volume() const;
    QCoro::Task<bool> setVolume(double volume) const;

private:
    QCoro::Task<bool> call(QString method, QVariantList arguments = {}) const;
    QCoro::Task<std::optional<QVariant>> property(QString name) const;

    QString m_service;
};
