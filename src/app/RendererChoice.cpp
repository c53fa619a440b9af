/*
 * Decides at startup what Qt Quick draws with, from the environment and what an earlier run
 * stored. choose() holds the rule and reads nothing but its arguments; applyBeforeFirstWindow()
 * supplies them and carries out the result. learnFrom() then stores the OpenGL name and date that
 * a later start reads. A software run stores nothing, so the date ages until OpenGL gets another
 * try.
 */
#include "app/RendererChoice.h"

#include "core/UserDefaults.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSGRendererInterface>

namespace {

// Days after which a run that chose the software renderer tries OpenGL again.
constexpr int recheckDays = 7;

} // namespace

bool RendererChoice::isSoftwareRasteriser(const QString &openGLRenderer) {
    // Whole words in any case: "LLVMPIPE (LLVM)" matches, "swrast2" does not. Being static, the
    // pattern is built once.
    static const QRegularExpression rasteriser(QStringLiteral("\\b(llvmpipe|softpipe|swrast)\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
    return rasteriser.match(openGLRenderer).hasMatch();
}

RendererChoice::Renderer RendererChoice::choose(const QString &usersBackend,
                                                const QString &lastOpenGL,
                                                std::optional<QDate> checked, QDate today) {
    if (!usersBackend.isEmpty())
        return Renderer::usersOwn;
    // Fresh means 0 to 6 days old; at 7 the answer has expired. A date in the future, as after the
    // clock was set back, gives a negative count and is stale too. isValid() is needed because
    // daysTo() returns 0 for an invalid date, which would pass as today.
    const bool fresh = checked && checked->isValid() && checked->daysTo(today) >= 0 &&
                       checked->daysTo(today) < recheckDays;
    return fresh && isSoftwareRasteriser(lastOpenGL) ? Renderer::software : Renderer::openGL;
}

RendererChoice::Renderer RendererChoice::applyBeforeFirstWindow() {
    const QString usersBackend = qEnvironmentVariable("QT_QUICK_BACKEND");
    const QString lastOpenGL = UserDefaults::openGLRenderer().value_or(QString());
    const Renderer renderer =
        choose(usersBackend, lastOpenGL, UserDefaults::rendererChecked(), QDate::currentDate());
    switch (renderer) {
    // Nothing to set: Qt Quick reads the variable itself.
    case Renderer::usersOwn:
        qInfo("Drawing with the renderer QT_QUICK_BACKEND asks for: %s.",
              qUtf8Printable(usersBackend));
        break;
    case Renderer::software:
        // Qt takes this setting only before the first window is made.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        qInfo("Drawing with Qt Quick's software renderer: OpenGL here is %s, a software "
              "rasteriser.",
              qUtf8Printable(lastOpenGL));
        break;
    case Renderer::openGL:
        qInfo("Drawing with OpenGL.");
        break;
    }
    return renderer;
}

// The context is current on the render thread while a frame is being drawn; the answer goes
// to the preferences on the main thread.
void RendererChoice::learnFrom(QQuickWindow &window) {
    if (QQuickWindow::graphicsApi() != QSGRendererInterface::OpenGL)
        return;
    // The direct connection runs the lambda on the thread that emits the signal, where the context
    // is current; a queued one would find none there. Single shot ends it after the first frame,
    // even when no name was found.
    QObject::connect(
        &window, &QQuickWindow::beforeRendering, &window,
        [] {
            QOpenGLContext *context = QOpenGLContext::currentContext();
            if (!context)
                return;
            const auto *name =
                reinterpret_cast<const char *>(context->functions()->glGetString(GL_RENDERER));
            if (!name)
                return;
            // The name is copied into a QString before the call is posted, so the main thread
            // never reads the driver's own text.
            QMetaObject::invokeMethod(qApp, [renderer = QString::fromUtf8(name)] {
                qInfo("OpenGL here is %s.", qUtf8Printable(renderer));
                UserDefaults::setOpenGLRenderer(renderer, QDate::currentDate());
            });
        },
        Qt::ConnectionType(Qt::DirectConnection | Qt::SingleShotConnection));
}
