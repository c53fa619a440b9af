/*
 * Translates music verbs into calls on LinuxMusicHost and its answers into outcomes. perform
 * compares the verb with the known ones in turn, takes the arguments by key and awaits the
 * matching host call. Calls that may yield no value go through answered, which pairs them with the
 * message that fits the failure.
 */
#include "automation/LinuxMusicActions.h"

#include "automation/LinuxMusicHost.h"
#include "automation/MusicActions.h"

namespace {

const QString noPlayer = QStringLiteral("No media player answers on the session bus.");
const QString noVolume =
    QStringLiteral("No media player on the session bus lets its volume be set.");
const QString notPlayable =
    QStringLiteral("Neither a media player nor the desktop's opener could play the library item.");

// Only a missing value is a failure; an empty string is a success, as when musicState finds a
// player without a track.
DesktopOutcome answered(const std::optional<QString> &output, const QString &otherwise) {
    return output ? DesktopOutcome::success(*output)
                  : DesktopOutcome::error(DesktopOutcome::failed, otherwise);
}

} // namespace

// Takes the whole prefix, so an unknown verb such as "music.foo" also ends here and gets the
// unsupported answer at the end of perform; domains added later never see it.
bool LinuxMusicActions::handles(const DesktopAction &action) const {
    return action.verb.startsWith(QLatin1String("music."));
}

QCoro::Task<DesktopOutcome> LinuxMusicActions::perform(DesktopAction action) {
    using namespace MusicActions;
    const QString &verb = action.verb;
    if (verb == pauseAllVerb) {
        co_await LinuxMusicHost::pauseExternal();
        co_return DesktopOutcome::success();
    }
    if (verb == skipVerb) {
        // A missing "forward" reads as false and skips to the previous track.
        co_await LinuxMusicHost::skipExternal(
            action.args.value(QStringLiteral("forward")).toBool());
        co_return DesktopOutcome::success();
    }
    if (verb == nowPlayingVerb)
        co_return DesktopOutcome::success(co_await LinuxMusicHost::nowPlaying());
    if (verb == stateVerb)
        co_return answered(co_await LinuxMusicHost::musicState(), noPlayer);
    if (verb == playPauseVerb) {
        const bool toggled = co_await LinuxMusicHost::playPause();
        // The toggle yields just a bool, so true becomes an empty output and false becomes no
        // value, which answered turns into the noPlayer error.
        co_return answered(toggled ? std::optional(QString()) : std::nullopt, noPlayer);
    }
    if (verb == playerReadVerb)
        co_return DesktopOutcome::success(co_await LinuxMusicHost::playerRead());
    if (verb == probeVerb)
        co_return DesktopOutcome::success();
    if (verb == searchLibraryVerb) {
        const QVariantMap &args = action.args;
        // A search without a match comes back as the text "NOTFOUND" and thus as a success;
        // notPlayable is reported only when a match was found but could not be started.
        co_return answered(
            co_await LinuxMusicHost::searchLibrary(args.value(QStringLiteral("name")).toString(),
                                                   args.value(QStringLiteral("artist")).toString(),
                                                   args.value(QStringLiteral("kind")).toString()),
            notPlayable);
    }
    if (verb == controlVerb)
        co_return answered(co_await LinuxMusicHost::control(
                               action.args.value(QStringLiteral("command")).toString()),
                           noPlayer);
    if (verb == trackReportVerb)
        co_return answered(co_await LinuxMusicHost::trackReport(), noPlayer);
    // The level is a percentage: 40 reaches the player as 0.4. A missing or non-numeric level
    // reads as 0.
    if (verb == setVolumeVerb)
        co_return answered(
            co_await LinuxMusicHost::setVolume(action.args.value(QStringLiteral("level")).toInt()),
            noVolume);
    co_return unsupportedOutcome(action);
}
