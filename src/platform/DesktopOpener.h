#pragma once

#include <QCoroTask>
#include <QString>
#include <QUrl>

// Hands addresses and files to the desktop: web pages and files go to the desktop's opener
// (xdg-open, which tests replace by a recording script first on PATH), folders to the file
// manager; files that must not be opened are shown selected in the file manager instead.
namespace DesktopOpener {

// True once the opener accepted the address: it exited with status 0, or it is still busy
// handing the address over after a short wait (some openers stay until the browser quits).
QCoro::Task<bool> openUrl(QUrl url);

// Shows the file selected in the file manager (org.freedesktop.FileManager1), or, where no file
// manager answers on the session bus, opens the folder that holds it. Never runs the file.
QCoro::Task<bool> revealFile(QString path);

// Opens the folder in the file manager (org.freedesktop.FileManager1), or, where none answers
// on the session bus, through the desktop's opener.
QCoro::Task<bool> openFolder(QString path);

} // namespace DesktopOpener
