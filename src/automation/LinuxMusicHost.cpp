#include "automation/LinuxMusicHost.h"

#include "automation/MusicLibrary.h"
#include "platform/AppPaths.h"
#include "platform/DesktopOpener.h"
#include "platform/MprisPlayer.h"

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
        if (!state || !state->isPlaying())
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
    if (state->status == QLatin1String("Stopped"))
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

} // namespace LinuxMusicHost
