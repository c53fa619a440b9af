// The main window as a person sees it after start-up, written as a PNG:
//
//   nalia_window_shot OUT.png [WIDTH HEIGHT] [light|dark] [sidebar|nosidebar] [TEXT]
//
// A fresh user's window (run it with a private HOME), the voice muted. With TEXT, that message
// is typed and sent first and the picture waits for the reply.
#include "app/NaliaApp.h"
#include "controller/NaliaController.h"
#include "core/NaliaSettings.h"
#include "diagnostics/WindowCapture.h"

#include <QApplication>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(NaliaPlugin)

int main(int argc, char **argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: %s OUT.png [WIDTH HEIGHT] [light|dark] [sidebar|nosidebar] "
                     "[TEXT]\n",
                     argv[0]);
        return 2;
    }
    const QStringList args = [&] {
        QStringList list;
        for (int i = 0; i < argc; ++i)
            list << QString::fromLocal8Bit(argv[i]);
        return list;
    }();
    const QSize size(args.value(2, "1280").toInt(), args.value(3, "800").toInt());
    qputenv("NALIA_TEST_MUTE", "1");
    qputenv("NALIA_UISHOT_SIDEBAR", args.value(5) == "nosidebar" ? "0" : "1");
    QApplication::setApplicationName(QStringLiteral("Nalia"));
    QApplication app(argc, argv);

    NaliaController &controller = NaliaController::shared();
    controller.settings()->setAppearance(args.value(4) == "light" ? "light" : "dark");
    // "--uishot": the window shows without its spoken greeting.
    NaliaApp nalia(controller, {QStringLiteral("nalia"), QStringLiteral("--uishot")});
    if (!nalia.start())
        return 1;
    QQuickWindow *window = nalia.mainWindow();
    window->resize(size);
    if (!QTest::qWaitForWindowExposed(window))
        return 1;
    if (const QString text = args.value(6); !text.isEmpty()) {
        controller.send(text);
        QTest::qWaitFor([&] { return !controller.replyPending(); }, 10000);
    }
    // The stage's first frames, the fonts and the panel springs settle.
    QTest::qWait(1500);
    if (!WindowCapture::writePng(*window, args.value(1))) {
        std::fprintf(stderr, "could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
