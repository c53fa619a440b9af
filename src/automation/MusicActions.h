#pragma once

#include "automation/DesktopAction.h"

// The actions on the desktop's music players, addressed to "Music" (the Music application on
// macOS; on Linux any MPRIS player but Spotify's) and, for the transport, to Spotify as well.
// Outputs follow the AppleScript answers:
// - pauseAll, skip: nothing; run as whole scripts.
// - nowPlaying: "Music|||title|||artist" or "Spotify|||title|||artist" for the one playing,
//   Music asked first; "" when none plays. A whole script.
// - state: "" when Music is stopped, else "playing|||title|||artist" or "paused|||…". A body
//   for Music.
// - playPause: nothing. A body for Music.
// - playerRead: "title by artist" while Music plays, else "". A body for Music.
// - probe: "". A body for Music that only asks whether Music may be controlled.
// - searchLibrary: plays the first match of the user's library: "playlist name",
//   "title by artist" or "NOTFOUND". A whole script.
namespace MusicActions {

inline const QString music = QStringLiteral("Music");

inline const QString pauseAllVerb = QStringLiteral("music.pauseAll");
inline const QString skipVerb = QStringLiteral("music.skip");
inline const QString nowPlayingVerb = QStringLiteral("music.nowPlaying");
inline const QString stateVerb = QStringLiteral("music.state");
inline const QString playPauseVerb = QStringLiteral("music.playPause");
inline const QString playerReadVerb = QStringLiteral("music.playerRead");
inline const QString probeVerb = QStringLiteral("music.probe");
inline const QString searchLibraryVerb = QStringLiteral("music.searchLibrary");

DesktopAction pauseAll();
DesktopAction skip(bool forward);
DesktopAction nowPlaying();
DesktopAction state();
DesktopAction playPause();
DesktopAction playerRead();
DesktopAction probe();
// The kind is "song", "artist", "album", "playlist", "any" or "" (others count as "song").
DesktopAction searchLibrary(const QString &name, const QString &artist, const QString &kind);

} // namespace MusicActions
