#pragma once

#include "automation/MacActionResult.h"

#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <optional>

class MusicCenter;

// Plays a requested song, album, artist or playlist from the user's library, else opens it
// in the music catalog: the request is first normalised against the catalog, then the
// library is searched through the desktop action gate; a miss opens the catalog page and
// reports whether something plays.
namespace AppleMusicPlayback {

struct CatalogHit {
    QString name;
    QString artist;
    std::optional<QString> url;

    bool operator==(const CatalogHit &) const = default;
};

// The first catalog result for the term; none on any failure.
QCoro::Task<std::optional<CatalogHit>> catalogLookup(const QString &term, const QString &entity);
// The kind is "song", "artist", "album", "playlist" or "any"; other kinds count as "song".
QCoro::Task<MacActionResult> playMusic(const QString &query, const QString &artist,
                                       const QString &kind, MusicCenter *music);
QCoro::Task<MacActionResult> playFromCatalog(const QString &title, const QString &artist,
                                             const QString &kind, MusicCenter *music);

// The page opened for a catalog item: its own https page when it has one, else the
// catalog's search page for the term.
QUrl catalogPage(const std::optional<QString> &link, const QString &searchTerm);

} // namespace AppleMusicPlayback
