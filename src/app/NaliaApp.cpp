#include "app/NaliaApp.h"

#include "diagnostics/LaunchModes.h"

#include <QApplication>
#include <QQmlApplicationEngine>

int NaliaApp::run(int argc, char *argv[]) {
    QApplication::setApplicationName(QStringLiteral("Nalia"));
    QApplication::setApplicationDisplayName(QStringLiteral("Nalia"));

    // A diagnostic flag runs its mode instead of the companion, and no window is ever made.
    if (const std::optional<int> status = LaunchModes::run(argc, argv))
        return *status;

    QApplication app(argc, argv);
    QQmlApplicationEngine engine;
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app,
        [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.load(QUrl(QStringLiteral("qrc:/Nalia/Main.qml")));
    return app.exec();
}
