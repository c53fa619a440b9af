#include "platform/DesktopOpener.h"

#include <QProcess>

namespace DesktopOpener {

bool open(const QUrl &url) {
    const QString scheme = url.scheme();
    const bool openable = url.isValid() && (scheme == QLatin1String("https") ||
                                            scheme == QLatin1String("http") || url.isLocalFile());
    if (!openable)
        return false;
    // Detached: some openers stay until the browser they started has closed.
    return QProcess::startDetached(QStringLiteral("xdg-open"), {url.toString(QUrl::FullyEncoded)});
}

} // namespace DesktopOpener
