/*
 * Scans a music folder once, on construction, and then answers searches from memory. Audio files
 * become tracks described by their tags, with gaps filled from file and folder names; playlist
 * files are listed by name without being opened. Searches return the first case-insensitive
 * partial match in path order, and files added later are not noticed.
 */
#include "automation/MusicLibrary.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <sndfile.h>

namespace {

const QStringList audioSuffixes = {"mp3", "ogg", "oga", "opus", "flac", "wav", "m4a", "aac"};
const QStringList playlistSuffixes = {"m3u", "m3u8", "pls"};

// Accepts a null handle, so a file that libsndfile cannot open simply has no tags and falls back
// to its name.
QString tag(SNDFILE *sound, int which) {
    const char *text = sound ? sf_get_string(sound, which) : nullptr;
    return text ? QString::fromUtf8(text).trimmed() : QString();
}

MusicLibrary::Track readTrack(const QFileInfo &file, const QDir &root) {
    MusicLibrary::Track track{file.filePath(), {}, {}, {}};
    SF_INFO info{};
    SNDFILE *sound = sf_open(QFile::encodeName(file.filePath()).constData(), SFM_READ, &info);
    track.title = tag(sound, SF_STR_TITLE);
    track.artist = tag(sound, SF_STR_ARTIST);
    track.album = tag(sound, SF_STR_ALBUM);
    if (sound)
        sf_close(sound);

    const QString base = file.completeBaseName();
    // "Artist - Song.mp3" splits at the first dash into artist and title. A name starting with " -
    // " has its dash at 0 and is used whole as the title.
    const qsizetype dash = base.indexOf(QLatin1String(" - "));
    if (track.title.isEmpty())
        track.title = dash > 0 ? base.mid(dash + 3).trimmed() : base;
    if (track.artist.isEmpty() && dash > 0)
        track.artist = base.left(dash).trimmed();
    // The containing folder stands in for the album, except for files lying directly in the root.
    if (track.album.isEmpty() && file.dir() != root)
        track.album = file.dir().dirName();
    return track;
}

bool contains(const QString &field, const QString &text) {
    return field.contains(text, Qt::CaseInsensitive);
}

} // namespace

MusicLibrary::MusicLibrary(const QString &folder) {
    const QDir root(folder);
    QStringList paths;
    QDirIterator files(folder, QDir::Files | QDir::Readable, QDirIterator::Subdirectories);
    while (files.hasNext())
        paths.append(files.next());
    // The iterator promises no order; sorting keeps the first match the same from run to run.
    paths.sort();
    for (const QString &path : paths) {
        const QFileInfo file(path);
        const QString suffix = file.suffix().toLower();
        if (audioSuffixes.contains(suffix))
            m_tracks.append(readTrack(file, root));
        else if (playlistSuffixes.contains(suffix))
            m_playlists.append({path, file.completeBaseName()});
    }
}

std::optional<MusicLibrary::Playlist> MusicLibrary::findPlaylist(const QString &name) const {
    for (const Playlist &playlist : m_playlists) {
        // An empty name is contained in every text and so picks the first playlist.
        if (contains(playlist.name, name))
            return playlist;
    }
    return std::nullopt;
}

std::optional<MusicLibrary::Track>
MusicLibrary::findTrack(const QString &name, const QString &artist, const QString &kind) const {
    const bool byArtist = kind == QLatin1String("artist");
    const bool byAlbum = kind == QLatin1String("album");
    for (const Track &track : m_tracks) {
        const QString &field = byArtist ? track.artist : byAlbum ? track.album : track.title;
        if (!contains(field, name))
            continue;
        // The separate artist narrows title and album searches; when searching by artist, the name
        // itself is the artist and this one is ignored.
        if (!byArtist && !artist.isEmpty() && !contains(track.artist, artist))
            continue;
        return track;
    }
    return std::nullopt;
}
