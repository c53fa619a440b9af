/*
 * Builds descriptions of what a music player is to do; nothing is carried out here. Each function
 * fills a DesktopAction with a target, a verb and named arguments, and the caller passes it to
 * MacControl to be run.
 */
#include "automation/MusicActions.h"

namespace MusicActions {

namespace {

// Addresses the action to Music. Verbs without details leave the argument map empty.
DesktopAction toMusic(const QString &verb, const QVariantMap &args = {}) {
    return DesktopAction{music, verb, args};
}

} // namespace

DesktopAction pauseAll() {
    // The empty first field leaves the action without a target application, since this verb
    // concerns Spotify as well as Music.
    return DesktopAction{{}, pauseAllVerb, {}};
}

DesktopAction skip(bool forward) {
    return DesktopAction{{}, skipVerb, {{QStringLiteral("forward"), forward}}};
}

DesktopAction nowPlaying() {
    return DesktopAction{{}, nowPlayingVerb, {}};
}

DesktopAction state() {
    return toMusic(stateVerb);
}

DesktopAction playPause() {
    return toMusic(playPauseVerb);
}

DesktopAction playerRead() {
    return toMusic(playerReadVerb);
}

DesktopAction probe() {
    return toMusic(probeVerb);
}

DesktopAction searchLibrary(const QString &name, const QString &artist, const QString &kind) {
    return toMusic(searchLibraryVerb, {{QStringLiteral("name"), name},
                                       {QStringLiteral("artist"), artist},
                                       {QStringLiteral("kind"), kind}});
}

DesktopAction control(const QString &command) {
    return toMusic(controlVerb, {{QStringLiteral("command"), command}});
}

DesktopAction trackReport() {
    return toMusic(trackReportVerb);
}

DesktopAction setVolume(int percent) {
    return toMusic(setVolumeVerb, {{QStringLiteral("level"), percent}});
}

} // namespace MusicActions
