// The settings window's tab as kept in the user defaults, which anyone may edit: any stored
// text shows a tab (the one it names, else General) and is read back as it was stored.
#include "FuzzCheck.h"
#include "core/UserDefaults.h"
#include "platform/Preferences.h"
#include "settings/SettingsWindowModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // The defaults file is UTF-8, so what it holds never has half a surrogate pair.
    const QString stored = QString::fromUtf8(FuzzInput::bytes(data, size));
    Preferences::standard().setString(UserDefaults::settingsTabKey, stored);
    FUZZ_CHECK(Preferences::standard().stringValue(UserDefaults::settingsTabKey) == stored);

    const SettingsWindowModel model;
    const qsizetype named = SettingsWindowModel::tabIDs().indexOf(stored);
    FUZZ_CHECK(model.tabIndex() == (named < 0 ? 0 : named));
    FUZZ_CHECK(Preferences::standard().stringValue(UserDefaults::settingsTabKey) == stored);
    return 0;
}
