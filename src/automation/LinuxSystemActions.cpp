#include "automation/LinuxSystemActions.h"

#include "automation/SystemActions.h"
#include "platform/Appearance.h"
#include "platform/AudioVolume.h"

namespace {

const QString noSoundServer =
    QStringLiteral("No sound server answered (pactl could not reach PulseAudio or PipeWire).");
const QString noAppearanceSetting = QStringLiteral(
    "The appearance setting could not be reached (no settings portal, and gsettings failed).");

DesktopOutcome failure(const QString &message) {
    return DesktopOutcome::error(DesktopOutcome::failed, message);
}

QString boolText(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

bool LinuxSystemActions::handles(const DesktopAction &action) const {
    using namespace SystemActions;
    return action.verb == outputVolumeVerb || action.verb == setOutputVolumeVerb ||
           action.verb == darkModeVerb || action.verb == setDarkModeVerb;
}

QCoro::Task<DesktopOutcome> LinuxSystemActions::perform(DesktopAction action) {
    using namespace SystemActions;
    if (action.verb == outputVolumeVerb) {
        const auto volume = co_await AudioVolume::outputVolume();
        co_return volume ? DesktopOutcome::success(QString::number(*volume))
                         : failure(noSoundServer);
    }
    if (action.verb == setOutputVolumeVerb) {
        const bool set = co_await AudioVolume::setOutputVolume(action.args.value("level").toInt());
        co_return set ? DesktopOutcome::success() : failure(noSoundServer);
    }
    if (action.verb == darkModeVerb) {
        const auto dark = co_await Appearance::isDark();
        co_return dark ? DesktopOutcome::success(boolText(*dark)) : failure(noAppearanceSetting);
    }
    if (action.verb == setDarkModeVerb) {
        const bool set = co_await Appearance::setDark(action.args.value("dark").toBool());
        co_return set ? DesktopOutcome::success() : failure(noAppearanceSetting);
    }
    co_return unsupportedOutcome(action);
}
