#pragma once

#include <QString>
#include <QUrl>

// A free-text music request ("play some jazz", "lofi on youtube", "Bohemian Rhapsody")
// sorted into what should happen: a studio loop, a YouTube Music search, or a search of the
// user's music.
struct MusicRequest {
    enum class Route { Studio, YouTube, Library };

    Route route = Route::Studio;
    // Studio: the loop to play, and the genre the answer names (empty for the plain answer).
    int studioIndex = 0;
    QString genre;
    // YouTube: the search text and its page; Library: the request text.
    QString text;
    QUrl page;

    static MusicRequest parse(const QString &query);
    // "chill music" → "Chill Music".
    static QString capitalizedWords(const QString &text);

    bool operator==(const MusicRequest &) const = default;
};
