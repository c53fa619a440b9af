#pragma once

#include "automation/DesktopAction.h"

#include <QString>
#include <optional>

// The AppleScript texts through which the macOS host drives Music and Spotify (the music
// actions, MusicActions). Values from the user or the model are escaped before they are
// placed inside a string literal.
namespace MusicScripts {

// The script (whole, or the body for Music) of a music action; nothing for other actions.
std::optional<QString> render(const DesktopAction &action);

// Pauses Music and Spotify, whichever run.
QString pauseExternal();
// The next (or previous) track in Spotify when it runs, else in Music.
QString skipExternal(bool forward);
// "Music|||title|||artist" or "Spotify|||title|||artist" for the playing one, else "".
QString nowPlaying();
// Body for Music: "" when stopped, else "state|||title|||artist".
QString musicStateBody();
// Body for Music: toggles play and pause.
QString playPauseBody();
// Body for Music: "title by artist" while playing, else "".
QString playerReadBody();
// Body that does nothing, sent to learn whether Music may be controlled at all.
QString emptyBody();
// Searches the library for a playlist and/or a track and plays the first match; answers
// "playlist name", "title by artist" or "NOTFOUND". Name and artist are given unescaped.
QString librarySearch(const QString &name, const QString &artist, const QString &kind);

// Body for Music: one transport command (MusicActions' words; any other text toggles), a pause
// of 0.4 seconds, then "state — title by artist", or the state alone.
QString controlBody(const QString &command);
// Body for Music: "Apple Music is stopped." or "state: title by artist (album)".
QString trackReportBody();
// Body for Music: sets its own volume and answers "Music volume " and the volume.
QString setVolumeBody(int percent);

} // namespace MusicScripts
