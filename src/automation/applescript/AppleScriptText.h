#pragma once

#include "automation/DesktopAction.h"

#include <QDateTime>
#include <QString>

// Building blocks of the AppleScript texts sent to other applications. Lines are joined by a
// single line feed, without one after the last line.
namespace AppleScriptText {

// Makes a value safe between the double quotes of a string literal: backslashes doubled first,
// then every double quote preceded by a backslash. Nothing else changes.
QString escape(const QString &value);

// `tell application "app"`, the body, `end tell`. The name is inserted as it is: callers pass
// fixed application names, never outside text.
QString tellBlock(const QString &app, const QString &body);

// The handlers cap (at most 8) and cut (1 to 120), each line followed by a line feed, then the
// tell block.
QString tellBlockWithHelpers(const QString &app, const QString &body);

// The whole script for a body addressed the given way.
QString script(ActionAddressing addressing, const QString &app, const QString &body);

// The six lines that set the date variable to a local moment, to the minute:
// set v to current date / set day of v to 1 / year / month / day / time (seconds of the day).
QString dateLines(const QDateTime &local, const QString &variable);

} // namespace AppleScriptText
