#include "automation/LinuxMusicHost.h"

#include "automation/MusicActions.h"
#include "automation/MusicLibrary.h"
#include "platform/AppPaths.h"
#include "platform/DesktopOpener.h"
#include "platform/MprisPlayer.h"
#include "platform/PlatformWords.h"

#include <QCoroTimer>
#include <QUrl>
#include <chrono>

namespace LinuxMusicHost {

namespace {

using namespace std::chrono_literals;

const QString separator = QStringLiteral("|||");
// A player gets up to three seconds to load and start a file.
constexpr int loadPolls = 30;
constexpr auto loadPollInterval = 100ms;
// Music's scripts give a command this long to take effect before reading the state back.
constexpr auto commandSettling = 400ms;

bool isSpotify(const QString &service) {
    return service.contains(QLatin1String(".spotify"), Qt::CaseInsensitive);
}

// The player that stands in for Music: any but Spotify's.
QCoro::Task<std::optional<MprisPlayer>> musicPlayer() {
    QStringList services = co_await MprisPlayer::services();
    services.removeIf(isSpotify);
    co_return co_await MprisPlayer::choose(services, QStringLiteral("Music"));
}

// Waits until the player plays the loaded track (its title is the file name until then),
// so that reads that follow see it.
QCoro::Task<> waitUntilPlaying(const MprisPlayer &player) {
    for (int attempt = 0; attempt < loadPolls; ++attempt) {
        const auto state = co_await player.state();
        if (state && state->isPlaying() && state->length > 0)
            co_return;
        co_await QCoro::sleepFor(loadPollInterval);
    }
}

// Hands a local file to the player for Music and starts it, or to the default application
// when no player takes it.
QCoro::Task<bool> playFile(const QString &path) {
    const QUrl url = QUrl::fromLocalFile(path);
    if (const auto player = co_await musicPlayer()) {
        if (co_await player->openUri(url.toString(QUrl::FullyEncoded))) {
            co_await player->play();
            co_await waitUntilPlaying(*player);
            co_return true;
        }
    }
    co_return co_await DesktopOpener::openUrl(url);
}

// The transport command in Music's words, sent to the player.
QCoro::Task<bool> sendCommand(const MprisPlayer &player, const QString &command) {
    if (command == MusicActions::pauseCommand)
        co_return co_await player.pause();
    if (command == MusicActions::playCommand)
        co_return co_await player.play();
    if (command == MusicActions::nextCommand)
        co_return co_await player.next();
    if (command == MusicActions::previousCommand)
        co_return co_await player.previous();
    co_return co_await player.playPause();
}

// "playing", "paused" or "stopped", as Music words its player state.
QString stateWord(const MprisPlayer::State &state) {
    return state.status.toLower();
}

bool hasTrack(const MprisPlayer::State &state) {
    return state.status != QLatin1String("Stopped") && !state.title.isEmpty();
}

// The state of the player for Music; none without a player.
QCoro::Task<std::optional<MprisPlayer::State>> musicPlayerState() {
    const auto player = co_await musicPlayer();
    if (!player)
        co_return std::nullopt;
    co_return co_await player->state();
}

} // namespace

QCoro::Task<> pauseExternal() {
    const QStringList services = co_await MprisPlayer::services();
    for (const QString &service : services)
        co_await MprisPlayer(service).pause();
}

QCoro::Task<> skipExternal(bool forward) {
    const auto player = co_await MprisPlayer::find(QStringLiteral("Spotify"));
    if (!player)
        co_return;
    if (forward)
        co_await player->next();
    else
        co_await player->previous();
}

QCoro::Task<QString> nowPlaying() {
    const QStringList services = co_await MprisPlayer::services();
    QString spotify;
    for (const QString &service : services) {
        const MprisPlayer player(service);
        const auto state = co_await player.state();
        if (!state || !state->isPlaying() || !hasTrack(*state))
            continue;
        const QString line = separator + state->title + separator + state->artist;
        if (!isSpotify(service))
            co_return QStringLiteral("Music") + line;
        if (spotify.isEmpty())
            spotify = QStringLiteral("Spotify") + line;
    }
    co_return spotify;
}

QCoro::Task<std::optional<QString>> musicState() {
    const auto state = co_await musicPlayerState();
    if (!state)
        co_return std::nullopt;
    // An idle player calls itself paused with no track: that is no song to show.
    if (!hasTrack(*state))
        co_return QString();
    co_return state->status.toLower() + separator + state->title + separator + state->artist;
}

QCoro::Task<bool> playPause() {
    const auto player = co_await musicPlayer();
    if (!player)
        co_return false;
    co_return co_await player->playPause();
}

QCoro::Task<QString> playerRead() {
    const auto state = co_await musicPlayerState();
    if (!state || !state->isPlaying())
        co_return QString();
    co_return state->title + QStringLiteral(" by ") + state->artist;
}

QCoro::Task<std::optional<QString>> searchLibrary(const QString &name, const QString &artist,
                                                  const QString &kind) {
    const MusicLibrary library(AppPaths::musicDir());
    if (kind == QLatin1String("playlist") || kind == QLatin1String("any") || kind.isEmpty()) {
        if (const auto playlist = library.findPlaylist(name)) {
            if (!co_await playFile(playlist->path))
                co_return std::nullopt;
            co_return QStringLiteral("playlist ") + playlist->name;
        }
    }
    if (kind != QLatin1String("playlist")) {
        if (const auto track = library.findTrack(name, artist, kind)) {
            if (!co_await playFile(track->path))
                co_return std::nullopt;
            co_return track->title + QStringLiteral(" by ") + track->artist;
        }
    }
    co_return QStringLiteral("NOTFOUND");
}

QCoro::Task<std::optional<QString>> control(const QString &command) {
    const auto player = co_await musicPlayer();
    if (!player || !co_await sendCommand(*player, command))
        co_return std::nullopt;
    co_await QCoro::sleepFor(commandSettling);
    const auto state = co_await player->state();
    if (!state)
        co_return std::nullopt;
    if (!hasTrack(*state))
        co_return stateWord(*state);
    co_return stateWord(*state) + QStringLiteral(" — ") + state->title + QStringLiteral(" by ") +
        state->artist;
}

QCoro::Task<std::optional<QString>> trackReport() {
    const auto state = co_await musicPlayerState();
    if (!state)
        co_return std::nullopt;
    // A player without a track has nothing to tell either, whatever it calls its state.
    if (!hasTrack(*state))
        co_return PlatformWords::said(QStringLiteral("Apple Music is stopped."));
    co_return stateWord(*state) + QStringLiteral(": ") + state->title + QStringLiteral(" by ") +
        state->artist + QStringLiteral(" (") + state->album + u')';
}

QCoro::Task<std::optional<QString>> setVolume(int percent) {
    const auto player = co_await musicPlayer();
    if (!player || !co_await player->setVolume(percent / 100.0))
        co_return std::nullopt;
    const auto volume = co_await player->volume();
    if (!volume)
        co_return std::nullopt;
    co_return QStringLiteral("Music volume ") + QString::number(qRound(*volume * 100));
}

} // namespace LinuxMusicHost
