#pragma once

#include <QUrl>

// Opens an address with the desktop's default handler (the browser for web pages, the
// user's player for audio files) through the desktop opener, xdg-open, started on its own
// with the address as its one argument. Only web pages (http, https) and local files.
namespace DesktopOpener {

// True when the opener was started for the address.
bool open(const QUrl &url);

} // namespace DesktopOpener
