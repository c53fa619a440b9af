/*
 * Sorts a typed music request through a fixed chain of word tests in which the first match
 * decides: lo-fi and genre words pick a studio loop, then "youtube" builds a search page, and what
 * is left goes to the user's library or the plain studio answer. The tests run on a lower-cased
 * key, while search and library text keep the casing typed. Capitalising words is separate and
 * takes no part in the sorting.
 */
#include "automation/MusicRequest.h"

#include <QStringList>

namespace {

// The bare "apple music" follows the longer forms; taken out first, it would leave a stray "on"
// behind.
const QStringList servicePhrases = {
    "on apple music", "in apple music", "from apple music", "with apple music",
    "apple music",    "on itunes",      "in the music app", "in music app",
};

const QStringList genericRequests = {
    "music", "some music", "something chill", "a song",   "beats",
    "chill", "lofi",       "lo-fi",           "relaxing", "study music",
};

const QStringList lofiWords = {"lofi", "lo-fi", "chill"};

struct GenreGroup {
    QStringList words;
    int index;
    const char *genre;
};

const QList<GenreGroup> genreGroups = {
    {{"synth", "upbeat", "energetic", "neon", "party"}, 1, "Synthwave"},
    {{"jazz", "cafe", "lounge", "piano", "rain"}, 2, "Cafe Jazz"},
    {{"ambient", "focus", "sleep", "calm", "meditation"}, 3, "Deep Focus Ambient"},
};

const QStringList notSongs = {"play", "music", "song"};

const QString youTubeMusicSearch = QStringLiteral("https://music.youtube.com/search");

bool containsAny(const QString &key, const QStringList &words) {
    for (const QString &word : words) {
        if (key.contains(word))
            return true;
    }
    return false;
}

QString withoutPhrases(QString text, const QStringList &phrases) {
    for (const QString &phrase : phrases)
        text.remove(phrase, Qt::CaseInsensitive);
    return text;
}

MusicRequest studio(int index, const QString &genre) {
    return MusicRequest{MusicRequest::Route::Studio, index, genre, {}, {}};
}

QUrl youTubeSearchPage(const QString &searchText) {
    QUrl page(youTubeMusicSearch);
    // Encoding first keeps an "&" from starting a second query item: "rock & roll" becomes
    // q=rock%20%26%20roll.
    page.setQuery(QStringLiteral("q=") + QString::fromLatin1(QUrl::toPercentEncoding(searchText)),
                  QUrl::StrictMode);
    return page;
}

} // namespace

MusicRequest MusicRequest::parse(const QString &query) {
    QString request = withoutPhrases(query, servicePhrases);
    if (request.toLower().startsWith(QLatin1String("play ")))
        request.remove(0, 5);
    request = request.trimmed();
    const QString key = request.toLower();

    if (key.isEmpty() || genericRequests.contains(key) || containsAny(key, lofiWords))
        return studio(0, QStringLiteral("Chill Lo-Fi"));
    // Words match anywhere in the key, so "some jazz" gives loop 2, "Cafe Jazz".
    for (const GenreGroup &group : genreGroups) {
        if (containsAny(key, group.words))
            return studio(group.index, QString::fromLatin1(group.genre));
    }
    if (key.contains(QLatin1String("youtube"))) {
        // "disco on youtube" searches for "disco"; "on youtube" alone leaves nothing and falls
        // back to "chill music".
        QString search = withoutPhrases(request, {"on youtube music", "on youtube"}).trimmed();
        if (search.isEmpty())
            search = QStringLiteral("chill music");
        const QUrl page = youTubeSearchPage(search);
        if (page.isValid())
            return MusicRequest{Route::YouTube, 0, {}, search, page};
    }
    // A single character or a bare "play" is no title and gets the plain studio answer.
    if (request.size() >= 2 && !notSongs.contains(key))
        return MusicRequest{Route::Library, 0, {}, request, {}};
    return studio(0, {});
}

QString MusicRequest::capitalizedWords(const QString &text) {
    QString result = text.toLower();
    bool wordStart = true;
    for (QChar &c : result) {
        // "80s pop" becomes "80s Pop": the digit ends the word start, so the "s" stays small.
        if (wordStart && c.isLetter())
            c = c.toUpper();
        wordStart = !c.isLetterOrNumber();
    }
    return result;
}
