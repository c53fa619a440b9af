#pragma once

#include <QDate>
#include <QString>
#include <optional>

class QQuickWindow;

// Which scene graph draws the windows. With a graphics card, OpenGL. Where OpenGL would be a
// software rasteriser (Mesa's llvmpipe, softpipe or swrast: no graphics card, a remote desktop,
// a virtual display), Qt Quick's software renderer, which costs far less at rest: it repaints
// only the parts of the window that changed.
//
// Finding out which OpenGL the machine has takes a context, which would delay the first frame;
// so each run that draws with OpenGL remembers the answer for the next, and a run that chose
// the software renderer tries OpenGL again once the answer is a week old (a graphics card or
// driver may have come). A renderer the user set with QT_QUICK_BACKEND always wins.
class RendererChoice {
public:
    enum class Renderer { openGL, software, usersOwn };

    // The choice for a run, from the user's QT_QUICK_BACKEND (empty: unset) and the last
    // run's answer (empty: none) found on `checked`.
    static Renderer choose(const QString &usersBackend, const QString &lastOpenGL,
                           std::optional<QDate> checked, QDate today);
    static bool isSoftwareRasteriser(const QString &openGLRenderer);

    // Before the first window: applies the choice from the environment and the preferences,
    // and says it in the log.
    static Renderer applyBeforeFirstWindow();
    // When `window` draws with OpenGL, remembers at its first frame which OpenGL it is.
    static void learnFrom(QQuickWindow &window);
};
