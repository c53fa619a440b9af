#include "app/NaliaApp.h"

#include "core/NaliaController.h"
#include "diagnostics/LaunchModes.h"
#include "platform/AppPaths.h"

#include <QApplication>
#include <QIcon>
#include <QQuickWindow>

namespace {

QStringList argumentList(int argc, char **argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

} // namespace

int NaliaApp::run(int argc, char *argv[]) {
    QApplication::setApplicationName(QStringLiteral("Nalia"));
    QApplication::setApplicationDisplayName(QStringLiteral("Nalia"));
    QApplication::setDesktopFileName(QStringLiteral("nalia"));
    const QStringList arguments = argumentList(argc, argv);
    const bool diagnostic = LaunchModes::asksForMode(arguments);
    if (diagnostic)
        LaunchModes::allowRunningWithoutDisplay();
    QApplication app(argc, argv);

    // A developer mode always runs in a process of its own; a plain launch hands over to the
    // companion already running for this data folder.
    if (!diagnostic && SingleInstance(AppPaths::dataDir()).handOver())
        return 0;

    if (const auto status = LaunchModes::run(arguments, LaunchModes::Phase::beforeSetUp))
        return *status;
    // The set-up: the controller and the services it owns.
    NaliaController::shared();
    if (const auto status = LaunchModes::run(arguments, LaunchModes::Phase::afterSetUp))
        return *status;

    NaliaApp nalia(arguments);
    if (!nalia.start())
        return 1;
    if (const auto status = LaunchModes::run(arguments, LaunchModes::Phase::withWindow))
        return *status;
    return QApplication::exec();
}

NaliaApp::NaliaApp(const QStringList &arguments, QObject *parent)
    : QObject(parent)
    , m_arguments(arguments)
    , m_instance(AppPaths::dataDir()) {
    // The module's qmldir lies at qrc:/Nalia/.
    m_engine.addImportPath(QStringLiteral("qrc:/"));
    connect(&m_instance, &SingleInstance::showRequested, this, &NaliaApp::showMainWindow);
}

bool NaliaApp::start() {
    QApplication::setWindowIcon(
        QIcon(AppPaths::resourceDir() + QStringLiteral("/art/nalia_icon_1024.png")));
    // The window closes to the tray; the companion ends only when asked to quit.
    QApplication::setQuitOnLastWindowClosed(false);
    m_engine.load(QUrl(QStringLiteral("qrc:/Nalia/Main.qml")));
    const QList<QObject *> roots = m_engine.rootObjects();
    m_window = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.first());
    if (!m_window)
        return false;
    if (!LaunchModes::asksForMode(m_arguments))
        m_instance.listen();
    return true;
}

void NaliaApp::showMainWindow() {
    if (!m_window)
        return;
    m_window->show();
    m_window->raise();
    m_window->requestActivate();
}
