/*
 * Turns a music request into playback or an opened catalog page, and into a sentence that says
 * which. playMusic corrects the wording through catalogLookup, searches the library through
 * MacControl and, on a miss, hands over to playFromCatalog. That one opens a page, waits, asks the
 * player what is playing and chooses the sentence from the answer. Both suspend several times, so
 * they hold the music centre through a QPointer and refresh it once the player has been asked.
 */
#include "automation/AppleMusicPlayback.h"

#include "automation/ItunesCatalog.h"
#include "automation/MacControl.h"
#include "automation/MusicActions.h"
#include "automation/MusicCenter.h"
#include "platform/DesktopOpener.h"
#include "platform/PlatformWords.h"

#include <QCoroTimer>
#include <QJsonObject>
#include <QPointer>
#include <chrono>

namespace AppleMusicPlayback {

namespace {

using namespace std::chrono_literals;

// How long the player gets to start a catalog item before it is asked what plays.
constexpr auto catalogStartWait = 3s;

// The value of the first of the keys the object holds, when that value is text.
std::optional<QString> firstPresent(const QJsonObject &object, const QStringList &keys) {
    for (const QString &key : keys) {
        // The first key present decides, even when its value is not text: a null "trackName"
        // beside a textual "collectionName" gives nullopt, not the collection's name.
        if (object.contains(key)) {
            const QJsonValue value = object.value(key);
            return value.isString() ? std::optional(value.toString()) : std::nullopt;
        }
    }
    return std::nullopt;
}

QString textOr(const QJsonObject &object, const QString &key, const QString &fallback) {
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString() : fallback;
}

// Ordered from the narrowest to the widest, so a song is named by its track although the result
// also carries its album and artist.
const QStringList nameKeys = {"trackName", "collectionName", "artistName"};

// The artist goes first: title "Blue" and artist "Ann" give "Ann Blue".
QString searchTerm(const QString &title, const QString &artist) {
    return artist.isEmpty() ? title : artist + QLatin1Char(' ') + title;
}

// Kinds without an entity of their own, "playlist" and "any" among them, are searched as songs.
QString catalogEntity(const QString &kind) {
    if (kind == QLatin1String("artist"))
        return QStringLiteral("musicArtist");
    if (kind == QLatin1String("album"))
        return QStringLiteral("album");
    return QStringLiteral("song");
}

// Takes the guard by value, so a music centre that has been destroyed is passed over instead of
// being called.
QCoro::Task<> refresh(QPointer<MusicCenter> music) {
    if (music)
        co_await music->refreshFromAppleMusic();
}

MacActionResult success(const QString &text) {
    return MacActionResult{text, true, std::nullopt};
}

// The errors that mean the system refused this program the control of Music.
bool isRefusal(int errorNumber) {
    return errorNumber == -1743 || errorNumber == -10004;
}

// playMusic takes this number for an ordinary miss and goes on to the catalog without logging a
// warning.
constexpr int noSuchObject = -1728;

} // namespace

QCoro::Task<std::optional<CatalogHit>> catalogLookup(const QString &term, const QString &entity) {
    const auto result = co_await ItunesCatalog::firstResult(term, entity, 3);
    if (!result)
        co_return std::nullopt;
    // A result without a usable name still counts as a hit and takes the search term as its name;
    // a missing artist becomes an empty string.
    co_return CatalogHit{
        firstPresent(*result, nameKeys).value_or(term),
        textOr(*result, QStringLiteral("artistName"), QString()),
        firstPresent(*result, {"trackViewUrl", "collectionViewUrl", "artistLinkUrl"}),
    };
}

// The strings are references that are read again after suspensions, so the caller has to keep them
// alive until the task has finished.
QCoro::Task<MacActionResult> playMusic(const QString &query, const QString &artist,
                                       const QString &kind, MusicCenter *music) {
    // The plain pointer could dangle after a co_await; the guard turns null when the object is
    // destroyed.
    QPointer<MusicCenter> center(music);
    if (center)
        center->stopStudioLoop();

    QString name = query;
    QString searchArtist = artist;
    // Playlist and artist requests keep the user's own words. Everything else takes the catalog's
    // spelling of title and artist, which the library search below then uses.
    if (kind != QLatin1String("playlist") && kind != QLatin1String("artist")) {
        const QString entity =
            kind == QLatin1String("album") ? QStringLiteral("album") : QStringLiteral("song");
        if (const auto hit = co_await catalogLookup(searchTerm(query, artist), entity)) {
            name = hit->name;
            searchArtist = hit->artist;
        }
    }

    const DesktopOutcome search =
        co_await MacControl::run(MusicActions::searchLibrary(name, searchArtist, kind));
    if (search.ok()) {
        const QString output = search.output.value_or(QString());
        // A run without error can still be a miss: empty output or "NOTFOUND" falls through to the
        // catalog at the end.
        if (!output.isEmpty() && output != QLatin1String("NOTFOUND")) {
            co_await refresh(center);
            co_return success(
                QStringLiteral("Playing ") + output +
                PlatformWords::said(QStringLiteral(" from the user's Apple Music library.")));
        }
    } else if (isRefusal(search.errorNumber)) {
        // A refusal ends the request here. The probe's result becomes the answer and the catalog
        // is not tried.
        co_return co_await MacControl::tell(MusicActions::probe());
    } else if (search.errorNumber != noSuchObject) {
        // Other errors are logged, but the request still goes on to the catalog.
        qWarning().noquote() << QStringLiteral("Nalia music library search error ") +
                                    QString::number(search.errorNumber) + QStringLiteral(": ") +
                                    search.errorMessage;
    }
    co_return co_await playFromCatalog(name, searchArtist, kind, center);
}

QCoro::Task<MacActionResult> playFromCatalog(const QString &title, const QString &artist,
                                             const QString &kind, MusicCenter *music) {
    QPointer<MusicCenter> center(music);
    const QString term = searchTerm(title, artist);
    // Without a catalog result the link stays unset and the page opened below is a search for this
    // term.
    QString display = term;
    std::optional<QString> link;
    if (const auto result = co_await ItunesCatalog::firstResult(term, catalogEntity(kind), 5)) {
        link = firstPresent(
            *result, {"trackViewUrl", "collectionViewUrl", "artistLinkUrl", "artistViewUrl"});
        display = firstPresent(*result, nameKeys).value_or(title);
        // An artist result is already named by the artist, so adding " by " would say the name
        // twice.
        if (kind != QLatin1String("artist"))
            display +=
                QStringLiteral(" by ") + textOr(*result, QStringLiteral("artistName"), artist);
    }

    co_await DesktopOpener::openUrl(catalogPage(link, term));
    // The pause has to come between opening the page and asking the player; asked at once, it
    // could still report what was playing before.
    co_await QCoro::sleepFor(catalogStartWait);
    const MacActionResult read = co_await MacControl::tell(MusicActions::playerRead());
    co_await refresh(center);

    const QString &playing = read.text;
    // Comparing the first six characters, in lower case, tolerates different endings: the title
    // "Yesterday (Live)" is looked for as "yester", which "Yesterday" contains.
    if (read.ok && !playing.isEmpty() && playing.toLower().contains(title.toLower().left(6)))
        co_return success(QStringLiteral("Playing ") + playing +
                          PlatformWords::said(QStringLiteral(" from Apple Music.")));
    if (link)
        co_return success(QLatin1Char('\'') + display +
                          PlatformWords::said(QStringLiteral(
                              "' isn't in the user's library, so I opened it in the Apple Music "
                              "catalog in the Music app — it's ready; one click on Play starts it "
                              "(Apple doesn't let apps auto-start catalog songs that aren't in the "
                              "library).")));
    co_return success(PlatformWords::said(QStringLiteral("Opened an Apple Music search for '")) +
                      term + PlatformWords::said(QStringLiteral("' in the Music app.")));
}

QUrl catalogPage(const std::optional<QString> &link, const QString &searchTerm) {
    if (link) {
        // Strict parsing turns down a malformed address instead of repairing it. A link that fails
        // this or the https and host checks is dropped in favour of the search page.
        const QUrl page(*link, QUrl::StrictMode);
        if (page.isValid() && page.scheme() == QLatin1String("https") && !page.host().isEmpty())
            return page;
    }
    QUrl search(QStringLiteral("https://music.apple.com/search"));
    // The term is encoded before it joins the query, so its own "&" cannot start another
    // parameter: "Rock & Roll" becomes "Rock%20%26%20Roll".
    search.setQuery(QStringLiteral("term=") +
                        QString::fromLatin1(QUrl::toPercentEncoding(searchTerm)),
                    QUrl::StrictMode);
    return search;
}

} // namespace AppleMusicPlayback
