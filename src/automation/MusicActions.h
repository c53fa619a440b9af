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
// - control: sends one transport command, waits 0.4 seconds and answers
//   "state — title by artist", or the state alone ("stopped") without a track. A body for Music.
// - trackReport: "Apple Music is stopped." or "state: title by artist (album)". A body for
//   Music.
// - setVolume: sets the player's own volume and answers "Music volume " and the volume it
//   reports. A body for Music.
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
inline const QString controlVerb = QStringLiteral("music.control");
inline const QString trackReportVerb = QStringLiteral("music.trackReport");
inline const QString setVolumeVerb = QStringLiteral("music.setVolume");

// The transport commands of control, in the words of Music's scripting dictionary.
inline const QString pauseCommand = QStringLiteral("pause");
inline const QString playCommand = QStringLiteral("play");
inline const QString nextCommand = QStringLiteral("next track");
inline const QString previousCommand = QStringLiteral("previous track");
inline const QString toggleCommand = QStringLiteral("playpause");

DesktopAction pauseAll();
DesktopAction skip(bool forward);
DesktopAction nowPlaying();
DesktopAction state();
DesktopAction playPause();
DesktopAction playerRead();
DesktopAction probe();
// The kind is "song", "artist", "album", "playlist", "any" or "" (others count as "song").
DesktopAction searchLibrary(const QString &name, const QString &artist, const QString &kind);
// One of the transport commands above; any other text toggles.
DesktopAction control(const QString &command);
DesktopAction trackReport();
// `percent` is sent as given; callers clamp it.
DesktopAction setVolume(int percent);

} // namespace MusicActions
