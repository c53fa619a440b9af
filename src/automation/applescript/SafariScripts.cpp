/*
 * Answers two Safari verbs with constant script bodies and gives nothing for others; no argument
 * enters the text, so nothing needs escaping.
 */
#include "automation/applescript/SafariScripts.h"

#include "automation/SafariActions.h"

namespace {

// The windows are counted first, because the front window cannot be read when there is none.
const QString currentTabBody = QStringLiteral(
    "if (count of windows) is 0 then return \"No Safari windows open.\"\n"
    "return (name of current tab of front window) & \" — \" & (URL of current tab of front "
    "window)");

// Gathers one line per tab across the windows; a text still empty after both loops means no tab
// was found.
const QString listTabsBody =
    QStringLiteral("set out to \"\"\n"
                   "repeat with w in windows\n"
                   "repeat with t in tabs of w\n"
                   "set out to out & (name of t) & \" — \" & (URL of t) & linefeed\n"
                   "end repeat\n"
                   "end repeat\n"
                   "if out is \"\" then return \"No tabs open.\"\n"
                   "return out");

} // namespace

namespace SafariScripts {

std::optional<QString> render(const DesktopAction &action) {
    if (action.verb == SafariActions::currentTabVerb)
        return currentTabBody;
    if (action.verb == SafariActions::listTabsVerb)
        return listTabsBody;
    return std::nullopt;
}

} // namespace SafariScripts
