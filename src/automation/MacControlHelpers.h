#pragma once

#include "automation/MacActionResult.h"

#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <optional>

// The operations of MacControl that act without an application script of their own: opening
// applications, folders and web pages, and turning the model's date text into script lines.
// None of them ever reports a refusal.
namespace MacControl {

// Finds the application by the name the model wrote (".app" ignored, letter case ignored)
// among the desktop's applications and launches it.
QCoro::Task<MacActionResult> openApp(QString name);

// Opens a folder or file given as an alias ("downloads", "home"…), a "~" path, an absolute path
// or a path inside the home folder. Folders open in the file manager; a file opens only when it
// lies in the user's own folders (desktop, documents, downloads, music, pictures, videos) and
// runs nothing (no program, script or desktop entry); any other file is shown in its folder.
QCoro::Task<MacActionResult> finderOpen(QString path);

// Opens an http or https page in the default browser; other schemes are refused.
QCoro::Task<MacActionResult> openInSafari(QUrl url);

// The page a model's address argument names: "https://" is put in front of an address without
// "://"; only http and https addresses with a host are pages.
std::optional<QUrl> webAddress(const QString &text);

// The AppleScript lines that set `varName` to the date-time the text gives, or nothing when the
// text is in none of the accepted forms (see DateTexts::parseLocal).
std::optional<QString> dateScript(const QString &text, const QString &varName);

} // namespace MacControl
