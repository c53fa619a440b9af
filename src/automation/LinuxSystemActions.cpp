/*
 * Reads and sets the output volume through AudioVolume and the dark appearance through Appearance.
 * perform picks the branch by verb, awaits the platform call and turns a missing value or a false
 * result into an error that names the service that did not answer. Reads and the dark mode switch
 * answer with text, whereas plain setters succeed without output.
 */
#include "automation/LinuxSystemActions.h"

#include "automation/SystemActions.h"
#include "platform/Appearance.h"
#include "platform/AudioVolume.h"

namespace {

const QString noSoundServer =
    QStringLiteral("No sound server answered (pactl could not reach PulseAudio or PipeWire).");
const QString noAppearanceSetting = QStringLiteral(
    "The appearance setting could not be reached (no settings portal, and gsettings failed).");

DesktopOutcome failedWith(const QString &message) {
    return DesktopOutcome::error(DesktopOutcome::failed, message);
}

// Callers receive the appearance as exactly these two words.
QString boolText(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Sets the appearance given in "dark", or flips the current one when the key is absent, and
// answers with the new state. With no argument and a dark desktop, isDark gives true, false is set
// and the output is "false".
QCoro::Task<DesktopOutcome> switchDarkMode(QVariantMap args) {
    std::optional<bool> dark;
    // The key's presence is tested because a missing value would convert to false and force the
    // light appearance instead of flipping.
    if (args.contains(QStringLiteral("dark")))
        dark = args.value(QStringLiteral("dark")).toBool();
    else if (const auto current = co_await Appearance::isDark())
        dark = !*current;
    // When the current appearance could not be read, dark stays empty and nothing is set: there is
    // no known state to flip.
    if (!dark || !co_await Appearance::setDark(*dark))
        co_return failedWith(noAppearanceSetting);
    co_return DesktopOutcome::success(boolText(*dark));
}

} // namespace

bool LinuxSystemActions::handles(const DesktopAction &action) const {
    using namespace SystemActions;
    return action.verb == outputVolumeVerb || action.verb == setOutputVolumeVerb ||
           action.verb == darkModeVerb || action.verb == setDarkModeVerb ||
           action.verb == switchDarkModeVerb;
}

QCoro::Task<DesktopOutcome> LinuxSystemActions::perform(DesktopAction action) {
    using namespace SystemActions;
    if (action.verb == outputVolumeVerb) {
        const auto volume = co_await AudioVolume::outputVolume();
        co_return volume ? DesktopOutcome::success(QString::number(*volume))
                         : failedWith(noSoundServer);
    }
    if (action.verb == setOutputVolumeVerb) {
        // A missing level converts to 0, so callers must supply one unless they want the volume
        // set to zero.
        const bool set = co_await AudioVolume::setOutputVolume(action.args.value("level").toInt());
        co_return set ? DesktopOutcome::success() : failedWith(noSoundServer);
    }
    if (action.verb == darkModeVerb) {
        const auto dark = co_await Appearance::isDark();
        co_return dark ? DesktopOutcome::success(boolText(*dark)) : failedWith(noAppearanceSetting);
    }
    if (action.verb == setDarkModeVerb) {
        // Here a missing "dark" means false, the light appearance; only the switch verb treats it
        // as a request to flip.
        const bool set = co_await Appearance::setDark(action.args.value("dark").toBool());
        co_return set ? DesktopOutcome::success() : failedWith(noAppearanceSetting);
    }
    if (action.verb == switchDarkModeVerb)
        co_return co_await switchDarkMode(action.args);
    co_return unsupportedOutcome(action);
}
