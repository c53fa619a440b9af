#pragma once

#include <QList>
#include <QString>
#include <optional>

// The user's own music on this desktop: the audio files and playlists under the music
// folder. Titles and artists come from the files' tags, else from names of the form
// "Artist - Title"; the album is the folder a file lies in.
class MusicLibrary {
public:
    struct Track {
        QString path;
        QString title;
        QString artist;
        QString album;
    };
    struct Playlist {
        QString path;
        QString name;
    };

    // Reads the folder and its subfolders, in path order.
    explicit MusicLibrary(const QString &folder);

    const QList<Track> &tracks() const { return m_tracks; }
    const QList<Playlist> &playlists() const { return m_playlists; }

    // The first playlist whose name contains the text (letter case ignored).
    std::optional<Playlist> findPlaylist(const QString &name) const;
    // The first track whose field for the kind contains the name: the artist for "artist",
    // the album for "album", else the title; and, unless the kind is "artist", whose artist
    // contains `artist` when that is not empty. Letter case is ignored.
    std::optional<Track> findTrack(const QString &name, const QString &artist,
                                   const QString &kind) const;

private:
    QList<Track> m_tracks;
    QList<Playlist> m_playlists;
};
