#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

// The desktop's side of the music actions: the MPRIS players on the session bus stand in for
// Music and Spotify, and the audio files under the music folder for the Music library. Each
// operation answers in the same shapes as the matching AppleScript of the macOS host.
namespace LinuxMusicHost {

// Pauses every player.
QCoro::Task<> pauseExternal();
// Next or previous track in the player for Spotify (named so, else playing, else first).
QCoro::Task<> skipExternal(bool forward);
// "Music|||title|||artist" for a playing player (one named spotify answers "Spotify|||…"),
// other players winning over Spotify; "" when none plays.
QCoro::Task<QString> nowPlaying();
// The player for Music (any but Spotify): "" when it is stopped, else "playing|||title|||artist" or
// "paused|||title|||artist"; none when there is no player.
QCoro::Task<std::optional<QString>> musicState();
// Toggles play and pause in the player for Music; false without a player.
QCoro::Task<bool> playPause();
// "title by artist" while the player for Music plays, else "".
QCoro::Task<QString> playerRead();
// Plays the first match of the library search (playlists first for the kinds "playlist",
// "any" and ""), in the player for Music or else with the default application. Answers
// "playlist name", "title by artist" or "NOTFOUND"; none when a match could not be played.
QCoro::Task<std::optional<QString>> searchLibrary(const QString &name, const QString &artist,
                                                  const QString &kind);

// Sends a transport command (MusicActions' words) to the player for Music, waits 0.4 seconds
// and answers "state — title by artist", or the state alone without a track; none without a
// player.
QCoro::Task<std::optional<QString>> control(const QString &command);
// "state: title by artist (album)", or "Apple Music is stopped." when no track is loaded; none
// without a player.
QCoro::Task<std::optional<QString>> trackReport();
// Sets the player's own volume and answers "Music volume " and the volume it then reports;
// none without a player that takes a volume.
QCoro::Task<std::optional<QString>> setVolume(int percent);

} // namespace LinuxMusicHost
