#pragma once

class CharacterStore;

// What the screenshot and snapshot tools ask of a launch through its environment, so that a
// capture shows a chosen character and face and the window's optional parts:
//   NALIA_UISHOT_CHAR      selects that character (a full change of selection, stored)
//   NALIA_UISHOT_EXPR      locks that face; only an exact case name counts
//   NALIA_UISHOT_SIDEBAR   "1" shows the sidebar
//   NALIA_UISHOT_CAROUSEL  "1" shows the character carousel
// Only the tools set these, and nothing else in the program reads them.
namespace ScreenshotEnvironment {

// The window's optional parts a capture asks to see; the window applies them itself, as it
// stands above this folder.
struct WindowParts {
    bool sidebar = false;
    bool carousel = false;
};

void applyToCharacters(CharacterStore &store);
WindowParts windowParts();

} // namespace ScreenshotEnvironment
