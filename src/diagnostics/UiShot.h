#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

class QQuickWindow;

// The --uishot mode: dresses the running main window with a demonstration scene (see
// UiShotScene), sizes it, and five seconds after the launch, or once the window has taken its
// size, saves one window as a PNG.
namespace UiShot {

// What the choice of a window looks at.
struct WindowFacts {
    QString identifier; // the window's object name
    QString title;
    QSize size;
    bool visible = false;
    bool canBeMain = false; // an ordinary top-level window, not a popup or tool tip
};

// The window to size: the first that can be the main window and is wider than 300; -1 for
// none (the launch window is sized then).
qsizetype windowToSize(const QList<WindowFacts> &windows);

// The window to capture: among the visible windows larger than 300 × 300, the settings window
// in a settings mode (else the smallest of them), in any other mode the largest; the first
// wins a tie. -1 for none (the launch window is captured then).
qsizetype windowToCapture(const QList<WindowFacts> &windows, const QString &mode);

// Runs the mode on the launched main window: `values` are the flag's (the PNG path, then
// perhaps the mode word). Answers the exit status, 0 whatever happened; a capture that cannot
// be made or written, or a window that has not taken its size ten seconds later, leaves no
// file.
int run(const QStringList &values, QQuickWindow *launchWindow);

} // namespace UiShot
