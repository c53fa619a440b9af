/*
 * Reads the environment afresh on each call, passing the character and face straight to the store
 * but handing the window flags back to the caller.
 */
#include "diagnostics/ScreenshotEnvironment.h"

#include "characters/CharacterStore.h"

namespace {

// Only the exact text 1 counts; "true" or an unset variable gives false.
bool environmentSaysOne(const char *name) {
    return qgetenv(name) == "1";
}

} // namespace

namespace ScreenshotEnvironment {

void applyToCharacters(CharacterStore &store) {
    if (qEnvironmentVariableIsSet("NALIA_UISHOT_CHAR"))
        store.setSelectedID(qEnvironmentVariable("NALIA_UISHOT_CHAR"));
    if (const auto face = FaceExpression::fromRawValue(qEnvironmentVariable("NALIA_UISHOT_EXPR")))
        store.lockExpression(*face);
}

WindowParts windowParts() {
    return {environmentSaysOne("NALIA_UISHOT_SIDEBAR"),
            environmentSaysOne("NALIA_UISHOT_CAROUSEL")};
}

} // namespace ScreenshotEnvironment
