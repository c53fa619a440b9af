#include "app/NaliaApp.h"

#include "diagnostics/LaunchModes.h"

#include <QApplication>
#include <QQmlApplicationEngine>

int NaliaApp::run(int argc, char *argv[]) {
    QApplication::setApplicationName(QStringLiteral("Nalia"));
    QApplication::setApplicationDisplayName(QStringLiteral("Nalia"));
    QApplication app(argc, argv);

    // A diagnostic flag runs its mode instead of the companion, before any window exists.
    if (const std::optional<int> status = LaunchModes::run(QApplication::arguments()))
        return *status;

    QQmlApplicationEngine engine;
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app,
        [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/app/Main.qml")));
    return app.exec();
}
