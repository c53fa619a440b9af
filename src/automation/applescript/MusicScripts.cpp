/*
 * Turns music verbs into AppleScript text. Rendering matches the verb, reads its arguments and
 * hands them to the builder for that verb. Some builders give whole scripts that name their
 * applications, while others give commands that make sense only inside a block addressed to Music,
 * so the sender must choose the addressing that fits the verb. The builders just assemble strings;
 * players are touched when the script runs.
 */
#include "automation/applescript/MusicScripts.h"

#include "automation/MusicActions.h"
#include "automation/applescript/AppleScriptText.h"

#include <QStringList>

namespace MusicScripts {

namespace {

QString joined(const QStringList &lines) {
    return lines.join(QLatin1Char('\n'));
}

// The library filter for a kind, or empty when the kind searches playlists only.
QString trackFilter(const QString &name, const QString &artist, const QString &kind) {
    // An empty filter tells the library search to leave out its track step.
    if (kind == QLatin1String("playlist"))
        return {};
    // Name and artist must arrive escaped, since they go into the literals unchanged. A kind other
    // than "artist" or "album", such as "any" or an empty one, matches on the track name.
    QString filter;
    if (kind == QLatin1String("artist"))
        filter = QStringLiteral("artist contains \"") + name + QLatin1Char('"');
    else if (kind == QLatin1String("album"))
        filter = QStringLiteral("album contains \"") + name + QLatin1Char('"');
    else
        filter = QStringLiteral("name contains \"") + name + QLatin1Char('"');
    // For the kind "artist" the name already is the artist, so no second test is added. Otherwise
    // name "Help" with artist "Beatles" gives: name contains "Help" and artist contains "Beatles".
    if (kind != QLatin1String("artist") && !artist.isEmpty())
        filter += QStringLiteral(" and artist contains \"") + artist + QLatin1Char('"');
    return filter;
}

} // namespace

// Arguments that are absent take QVariant's defaults: a skip without "forward" goes to the
// previous track, and a volume without "level" becomes 0.
std::optional<QString> render(const DesktopAction &action) {
    using namespace MusicActions;
    const QString &verb = action.verb;
    const QVariantMap &args = action.args;
    if (verb == pauseAllVerb)
        return pauseExternal();
    if (verb == skipVerb)
        return skipExternal(args.value(QStringLiteral("forward")).toBool());
    if (verb == nowPlayingVerb)
        return nowPlaying();
    if (verb == stateVerb)
        return musicStateBody();
    if (verb == playPauseVerb)
        return playPauseBody();
    if (verb == playerReadVerb)
        return playerReadBody();
    if (verb == probeVerb)
        return emptyBody();
    if (verb == controlVerb)
        return controlBody(args.value(QStringLiteral("command")).toString());
    if (verb == trackReportVerb)
        return trackReportBody();
    if (verb == setVolumeVerb)
        return setVolumeBody(args.value(QStringLiteral("level")).toInt());
    if (verb == searchLibraryVerb)
        return librarySearch(args.value(QStringLiteral("name")).toString(),
                             args.value(QStringLiteral("artist")).toString(),
                             args.value(QStringLiteral("kind")).toString());
    return std::nullopt;
}

QString pauseExternal() {
    // The running test comes first because a tell command would otherwise launch the application.
    return joined({
        R"(if application "Music" is running then tell application "Music" to pause)",
        R"(if application "Spotify" is running then tell application "Spotify" to pause)",
    });
}

QString skipExternal(bool forward) {
    const QString command =
        forward ? QStringLiteral("next track") : QStringLiteral("previous track");
    // The else branch keeps the command to one player: with both running, Spotify alone skips.
    return joined({
        R"(if application "Spotify" is running then)",
        R"(    tell application "Spotify" to )" + command,
        R"(else if application "Music" is running then)",
        R"(    tell application "Music" to )" + command,
        R"(end if)",
    });
}

QString nowPlaying() {
    QStringList lines;
    // Music is asked first and a return ends the script, so when both are playing Music is the one
    // reported.
    for (const QString &app : {QStringLiteral("Music"), QStringLiteral("Spotify")}) {
        lines << R"(if application ")" + app + R"(" is running then)"
              << R"(    tell application ")" + app + R"(")"
              << R"(        if player state is playing then)"
              << R"(            return ")" + app +
                     R"(|||" & (name of current track) & "|||" & (artist of current track))"
              << R"(        end if)"
              << R"(    end tell)"
              << R"(end if)";
    }
    lines << R"(return "")";
    return joined(lines);
}

QString musicStateBody() {
    // The stopped test must come first, as a stopped player may have no current track to read. A
    // paused one still reports its track.
    return joined({
        R"(if player state is stopped then return "")",
        R"(return (player state as text) & "|||" & (name of current track) & "|||" & (artist of current track))",
    });
}

QString playPauseBody() {
    return QStringLiteral("playpause");
}

QString playerReadBody() {
    // Unlike the state body, this one gives the empty text for a paused player too.
    return joined({
        R"(if player state is playing then return (name of current track) & " by " & (artist of current track))",
        R"(return "")",
    });
}

QString emptyBody() {
    return QStringLiteral(R"(return "")");
}

QString librarySearch(const QString &name, const QString &artist, const QString &kind) {
    // Escaped once here for both the playlist and the track step; escaping again further down
    // would double the backslashes.
    const QString safeName = AppleScriptText::escape(name);
    QStringList lines{R"(tell application "Music")"};
    // The kinds "artist" and "album" skip this step and go straight to tracks.
    if (kind == QLatin1String("playlist") || kind == QLatin1String("any") || kind.isEmpty()) {
        // Asking for the first match raises an error when no playlist fits. The try swallows it,
        // so the script goes on to the tracks; on success the return ends the script there.
        lines << R"(try)"
              << R"(set pl to (first user playlist whose name contains ")" + safeName + R"("))"
              << R"(play pl)"
              << R"(return "playlist " & (name of pl))"
              << R"(end try)";
    }
    const QString filter = trackFilter(safeName, AppleScriptText::escape(artist), kind);
    if (!filter.isEmpty()) {
        // The count is checked because item 1 of an empty list would raise an error.
        lines << R"(set found to (every track of library playlist 1 whose )" + filter + ")"
              << R"(if (count of found) > 0 then)"
              << R"(play item 1 of found)"
              << R"(return (name of item 1 of found) & " by " & (artist of item 1 of found))"
              << R"(end if)";
    }
    // Reached only when neither step has returned.
    lines << R"(return "NOTFOUND")"
          << R"(end tell)";
    return joined(lines);
}

QString controlBody(const QString &command) {
    using namespace MusicActions;
    // Only these four words enter the script as code; other text is replaced by the toggle command
    // and never inserted.
    const bool known = command == pauseCommand || command == playCommand ||
                       command == nextCommand || command == previousCommand;
    // Without the delay the answer could still describe the state before the command. The try
    // covers a player with no current track, for which only the state is returned.
    return joined({
        known ? command : toggleCommand,
        R"(delay 0.4)",
        R"(try)",
        R"(return (player state as text) & " — " & (name of current track) & " by " & (artist of current track))",
        R"(on error)",
        R"(return (player state as text))",
        R"(end try)",
    });
}

QString trackReportBody() {
    // The second text holds a parenthesis followed by a quote, which would end an ordinary raw
    // string, hence the longer delimiter.
    return joined({
        R"(if player state is stopped then return "Apple Music is stopped.")",
        R"~(return (player state as text) & ": " & (name of current track) & " by " & (artist of current track) & " (" & (album of current track) & ")")~",
    });
}

QString setVolumeBody(int percent) {
    // The answer reads the volume back from Music instead of repeating the number passed in.
    return joined({
        QStringLiteral("set sound volume to ") + QString::number(percent),
        R"(return "Music volume " & sound volume)",
    });
}

} // namespace MusicScripts
