#include "app/NaliaApp.h"

#include <QApplication>
#include <QQmlApplicationEngine>

int NaliaApp::run(int argc, char *argv[]) {
    QApplication::setApplicationName(QStringLiteral("Nalia"));
    QApplication::setApplicationDisplayName(QStringLiteral("Nalia"));
    QApplication app(argc, argv);

    QQmlApplicationEngine engine;
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app,
        [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/app/Main.qml")));
    return app.exec();
}
