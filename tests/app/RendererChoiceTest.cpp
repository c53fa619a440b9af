/*
 * Checks how the renderer is picked from the user's own setting, the last OpenGL renderer seen and
 * the day it was seen, and how a window records those last two. The first test feeds a table to
 * the pure choice; the second draws a real window and reads back what was stored.
 */
#include "app/RendererChoice.h"
#include "core/UserDefaults.h"
#include "platform/Preferences.h"

#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

using Renderer = RendererChoice::Renderer;

TEST(RendererChoice, SoftwareOnlyWhereOpenGLWasASoftwareRasteriserThisWeek) {
    // The day is passed in, so the clock plays no part: a check on 4 March, six days back, still
    // counts, and one on 3 March, seven days back, does not.
    const QDate today(2026, 3, 10);
    const QString llvmpipe = QStringLiteral("llvmpipe (LLVM 15.0.6, 256 bits)");
    const struct {
        const char *usersBackend;
        QString lastOpenGL;
        std::optional<QDate> checked;
        Renderer expected;
    } cases[] = {
        {"", llvmpipe, today, Renderer::software},
        {"", llvmpipe, today.addDays(-6), Renderer::software},
        {"", "softpipe", today, Renderer::software},
        {"", "Software Rasterizer (swrast)", today, Renderer::software},
        // A week on, or a day the clock has not reached, OpenGL is tried again.
        {"", llvmpipe, today.addDays(-7), Renderer::openGL},
        {"", llvmpipe, today.addDays(1), Renderer::openGL},
        {"", llvmpipe, std::nullopt, Renderer::openGL},
        {"", "", today, Renderer::openGL},
        {"", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", today, Renderer::openGL},
        // A graphics card whose driver names the compiler it uses.
        {"", "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", today,
         Renderer::openGL},
        {"software", "", std::nullopt, Renderer::usersOwn},
        {"rhi", llvmpipe, today, Renderer::usersOwn},
    };
    // A backend set by the user wins over the rest, even over a software rasteriser seen today.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.usersBackend) + " | " + c.lastOpenGL.toStdString());
        EXPECT_EQ(RendererChoice::choose(QString::fromLatin1(c.usersBackend), c.lastOpenGL,
                                         c.checked, today),
                  c.expected);
    }
}

// The test display has no graphics card: its OpenGL is Mesa's rasteriser.
TEST(RendererChoice, AWindowDrawnWithOpenGLRemembersWhichOpenGLItWas) {
    if (QQuickWindow::graphicsApi() != QSGRendererInterface::OpenGL)
        GTEST_SKIP() << "not drawn with OpenGL";
    // Cleared first, so the value awaited below can only come from this window.
    Preferences::standard().remove(UserDefaults::openGLRendererKey);
    QQuickWindow window;
    window.resize(64, 64);
    // Set up before show(), so it is in place when the window first draws.
    RendererChoice::learnFrom(window);
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([] { return UserDefaults::openGLRenderer().has_value(); }));
    EXPECT_TRUE(RendererChoice::isSoftwareRasteriser(*UserDefaults::openGLRenderer()));
    EXPECT_EQ(UserDefaults::rendererChecked(), QDate::currentDate());
}
